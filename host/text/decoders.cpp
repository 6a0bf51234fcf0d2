// The decoders behind decode.h: UTF-8 and UTF-16 by hand, single-byte encodings by a table
// of 128 code points per encoding (built once from glibc's iconv, with the few places where
// the standard's index differs set by hand), the legacy multi-byte encodings through iconv,
// and the replacement and x-user-defined encodings.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/decode.h"
#include "text/utf8.h"

namespace zamlora::text {

namespace {

constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";

void append_code_point(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One U+FFFD per maximal ill-formed subpart, as the standard's UTF-8 decoder does.
std::string decode_utf8(std::string_view bytes) { return to_utf8_lossy(bytes); }

std::string decode_utf16(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  char16_t pending_lead = 0;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    const auto unit = static_cast<char16_t>(big_endian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    if (pending_lead != 0) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        append_code_point(out, 0x10000 + ((pending_lead - 0xD800) << 10) + (unit - 0xDC00));
        pending_lead = 0;
        continue;
      }
      out += kReplacementChar;
      pending_lead = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      pending_lead = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      out += kReplacementChar;
    } else {
      append_code_point(out, unit);
    }
  }
  if (pending_lead != 0 || i < bytes.size()) out += kReplacementChar;
  return out;
}

// iconv descriptors are closed when dropped.
struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle open_iconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvHandle(cd);
}

// The code points of bytes 0x80-0xFF; 0 marks a byte the encoding leaves undefined.
using HighHalf = std::array<char32_t, 128>;

struct SingleByteSource {
  Encoding encoding;
  const char* iconv_name;
  // The windows code pages give undefined C1 positions the C1 control of the same value.
  bool c1_fallback;
};

constexpr auto kSingleByteSources = std::to_array<SingleByteSource>({
    {Encoding::kIbm866, "IBM866", false},          {Encoding::kIso8859_2, "ISO-8859-2", false},
    {Encoding::kIso8859_3, "ISO-8859-3", false},   {Encoding::kIso8859_4, "ISO-8859-4", false},
    {Encoding::kIso8859_5, "ISO-8859-5", false},   {Encoding::kIso8859_6, "ISO-8859-6", false},
    {Encoding::kIso8859_7, "ISO-8859-7", false},   {Encoding::kIso8859_8, "ISO-8859-8", false},
    {Encoding::kIso8859_8I, "ISO-8859-8", false},  {Encoding::kIso8859_10, "ISO-8859-10", false},
    {Encoding::kIso8859_13, "ISO-8859-13", false}, {Encoding::kIso8859_14, "ISO-8859-14", false},
    {Encoding::kIso8859_15, "ISO-8859-15", false}, {Encoding::kIso8859_16, "ISO-8859-16", false},
    {Encoding::kKoi8R, "KOI8-R", false},           {Encoding::kKoi8U, "KOI8-U", false},
    {Encoding::kMacintosh, "MACINTOSH", false},    {Encoding::kWindows874, "CP874", true},
    {Encoding::kWindows1250, "CP1250", true},      {Encoding::kWindows1251, "CP1251", true},
    {Encoding::kWindows1252, "CP1252", true},      {Encoding::kWindows1253, "CP1253", true},
    {Encoding::kWindows1254, "CP1254", true},      {Encoding::kWindows1255, "CP1255", true},
    {Encoding::kWindows1256, "CP1256", true},      {Encoding::kWindows1257, "CP1257", true},
    {Encoding::kWindows1258, "CP1258", true},      {Encoding::kXMacCyrillic, "MAC-UK", false},
});

struct Override {
  Encoding encoding;
  unsigned char byte;
  char32_t code_point;
};

// Where the standard's index and glibc's tables disagree.
constexpr auto kOverrides = std::to_array<Override>({
    {Encoding::kKoi8U, 0xAE, 0x045E},
    {Encoding::kKoi8U, 0xBE, 0x040E},
    {Encoding::kWindows1255, 0xCA, 0x05BA},
    {Encoding::kXMacCyrillic, 0xFF, 0x20AC},
});

// One byte through iconv on its own; 0 when iconv rejects it. The flush matters for glibc's
// CP1255 and CP1258, which hold a base letter back until they see what follows.
char32_t convert_one_byte(iconv_t cd, unsigned char byte) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in_byte = static_cast<char>(byte);
  char* in = &in_byte;
  std::size_t in_left = 1;
  std::array<char, 16> buffer{};
  char* out = buffer.data();
  std::size_t out_left = buffer.size();
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return 0;
  if (iconv(cd, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1)) return 0;
  if (buffer.size() - out_left != 4) return 0;  // exactly one code point, UTF-32LE
  const auto* b = reinterpret_cast<const unsigned char*>(buffer.data());
  return static_cast<char32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24));
}

HighHalf build_high_half(const SingleByteSource& source) {
  HighHalf table{};
  const IconvHandle cd = open_iconv("UTF-32LE", source.iconv_name);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char32_t cp =
        cd ? convert_one_byte(static_cast<iconv_t>(cd.get()), static_cast<unsigned char>(byte)) : 0;
    if (cp == 0 && source.c1_fallback && byte < 0xA0) cp = static_cast<char32_t>(byte);
    table[static_cast<std::size_t>(byte - 0x80)] = cp;
  }
  for (const Override& entry : kOverrides) {
    if (entry.encoding == source.encoding) table[entry.byte - 0x80] = entry.code_point;
  }
  return table;
}

const HighHalf* high_half_of(Encoding encoding) {
  // Built once, on first use, by whichever thread gets here first.
  static const auto tables = [] {
    std::array<HighHalf, kSingleByteSources.size()> built{};
    for (std::size_t i = 0; i < kSingleByteSources.size(); ++i) {
      built[i] = build_high_half(kSingleByteSources[i]);
    }
    return built;
  }();
  for (std::size_t i = 0; i < kSingleByteSources.size(); ++i) {
    if (kSingleByteSources[i].encoding == encoding) return &tables[i];
  }
  return nullptr;
}

std::string decode_single_byte(std::string_view bytes, const HighHalf& table) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if (const char32_t cp = table[byte - 0x80]; cp != 0) {
      append_code_point(out, cp);
    } else {
      out += kReplacementChar;
    }
  }
  return out;
}

const char* multi_byte_iconv_name(Encoding encoding) {
  switch (encoding) {
    case Encoding::kGbk:  // the standard decodes GBK with the gb18030 decoder
    case Encoding::kGb18030:
      return "GB18030";
    case Encoding::kBig5:
      return "BIG5-HKSCS";
    case Encoding::kEucJp:
      return "EUC-JP";
    case Encoding::kIso2022Jp:
      return "ISO-2022-JP";
    case Encoding::kShiftJis:
      return "CP932";
    case Encoding::kEucKr:
      return "CP949";
    default:
      return nullptr;
  }
}

// A byte that iconv rejects becomes U+FFFD and decoding goes on with the next byte; a
// sequence cut off by the end becomes one U+FFFD.
std::string decode_with_iconv(std::string_view bytes, const char* name) {
  const IconvHandle handle = open_iconv("UTF-8", name);
  if (!handle) return decode_utf8(bytes);
  auto* cd = static_cast<iconv_t>(handle.get());
  std::string out;
  std::string chunk(4096, '\0');
  // iconv takes a non-const input pointer but does not write through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (true) {
    char* out_ptr = chunk.data();
    std::size_t out_left = chunk.size();
    const std::size_t result = in_left == 0 ? iconv(cd, nullptr, nullptr, &out_ptr, &out_left)
                                            : iconv(cd, &in, &in_left, &out_ptr, &out_left);
    const int error = errno;
    out.append(chunk.data(), chunk.size() - out_left);
    if (result != static_cast<std::size_t>(-1)) {
      if (in_left == 0) {
        char* flush_ptr = chunk.data();
        std::size_t flush_left = chunk.size();
        iconv(cd, nullptr, nullptr, &flush_ptr, &flush_left);
        out.append(chunk.data(), chunk.size() - flush_left);
        return out;
      }
      continue;
    }
    if (error == E2BIG) continue;
    out += kReplacementChar;
    if (error == EINVAL) return out;  // incomplete sequence at the end
    ++in;
    --in_left;
  }
}

}  // namespace

std::string decode_without_bom(std::string_view bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return decode_utf8(bytes);
    case Encoding::kUtf16Le:
      return decode_utf16(bytes, false);
    case Encoding::kUtf16Be:
      return decode_utf16(bytes, true);
    case Encoding::kReplacement:
      return bytes.empty() ? std::string() : std::string(kReplacementChar);
    case Encoding::kXUserDefined: {
      std::string out;
      for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        append_code_point(out, byte < 0x80 ? byte : 0xF780 + (byte - 0x80));
      }
      return out;
    }
    default:
      break;
  }
  if (const HighHalf* table = high_half_of(encoding)) return decode_single_byte(bytes, *table);
  if (const char* name = multi_byte_iconv_name(encoding)) return decode_with_iconv(bytes, name);
  return decode_utf8(bytes);
}

std::string decode_with_bom_sniffing(std::string_view bytes, Encoding fallback) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    return decode_utf8(bytes.substr(3));
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
    return decode_utf16(bytes.substr(2), false);
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
    return decode_utf16(bytes.substr(2), true);
  }
  return decode_without_bom(bytes, fallback);
}

std::string decode_body(std::string_view bytes, std::optional<std::string_view> content_type) {
  return decode_with_bom_sniffing(bytes, encoding_of_content_type(content_type));
}

}  // namespace zamlora::text
