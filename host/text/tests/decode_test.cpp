// Decoding received bodies: which encoding a Content-Type names, byte-order marks taking
// precedence, and malformed input becoming U+FFFD.
#include "text/decode.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using zamlora::text::decode_body;
using zamlora::text::decode_without_bom;
using zamlora::text::Encoding;
using zamlora::text::encoding_for_label;
using zamlora::text::encoding_name;
using zamlora::text::encoding_of_content_type;

constexpr const char* kFffd = "\xEF\xBF\xBD";

// --- labels and Content-Type values ---

struct ContentTypeCase {
  const char* label;
  std::optional<std::string> header;
  const char* encoding;  // canonical name of the chosen encoding
};

void PrintTo(const ContentTypeCase& row, std::ostream* out) { *out << row.label; }

class ContentTypes : public testing::TestWithParam<ContentTypeCase> {};

TEST_P(ContentTypes, NameTheirEncoding) {
  const auto& c = GetParam();
  const std::optional<std::string_view> header =
      c.header ? std::optional<std::string_view>(*c.header) : std::nullopt;
  EXPECT_EQ(encoding_name(encoding_of_content_type(header)), c.encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentTypes,
    testing::Values(
        ContentTypeCase{"absent", std::nullopt, "UTF-8"},
        ContentTypeCase{"no_charset", "application/json", "UTF-8"},
        ContentTypeCase{"latin1_is_1252", "text/plain; charset=ISO-8859-1", "windows-1252"},
        ContentTypeCase{"ascii_is_1252", "text/plain;charset=us-ascii", "windows-1252"},
        ContentTypeCase{"case_and_blanks", "Text/HTML ;  CHARSET= \t Windows-1256", "windows-1256"},
        ContentTypeCase{"quoted", "text/plain; charset=\"koi8-r\"", "KOI8-R"},
        ContentTypeCase{"quoted_escape", "text/plain; charset=\"sh\\ift_jis\"", "Shift_JIS"},
        ContentTypeCase{"later_param", "text/plain; format=flowed; charset=gbk", "GBK"},
        ContentTypeCase{"first_charset_wins", "text/plain; charset=big5; charset=utf-16", "Big5"},
        ContentTypeCase{"utf16_is_le", "text/plain; charset=utf-16", "UTF-16LE"},
        ContentTypeCase{"utf16be", "text/plain; charset=UTF-16BE", "UTF-16BE"},
        ContentTypeCase{"iso_8859_9_is_1254", "text/plain; charset=latin5", "windows-1254"},
        ContentTypeCase{"tis620_is_874", "text/plain; charset=tis-620", "windows-874"},
        ContentTypeCase{"euc_kr", "text/plain; charset=ks_c_5601-1987", "EUC-KR"},
        ContentTypeCase{"replacement", "text/plain; charset=iso-2022-kr", "replacement"},
        ContentTypeCase{"unknown_label", "text/plain; charset=klingon", "UTF-8"},
        ContentTypeCase{"utf7_not_a_label", "text/plain; charset=utf-7", "UTF-8"},
        ContentTypeCase{"no_subtype", "text; charset=latin1", "UTF-8"},
        ContentTypeCase{"empty_subtype", "text/ ; charset=latin1", "UTF-8"},
        ContentTypeCase{"bad_type_char", "te(xt/plain; charset=latin1", "UTF-8"},
        ContentTypeCase{"non_ascii_byte", "text/plain; charset=latin1; x=\xC3\xA9", "UTF-8"},
        ContentTypeCase{"control_byte", "text/plain; charset=latin1\x01", "UTF-8"},
        ContentTypeCase{"charset_without_value", "text/plain; charset", "UTF-8"},
        ContentTypeCase{"charset_empty_then_real", "text/plain; charset=; charset=latin2",
                        "ISO-8859-2"}));

TEST(EncodingLabels, TrimWhitespaceAndIgnoreCaseOnly) {
  EXPECT_EQ(encoding_for_label(" \tUTF8\n"), Encoding::kUtf8);
  EXPECT_EQ(encoding_for_label("x-mac-ukrainian"), Encoding::kXMacCyrillic);
  EXPECT_EQ(encoding_for_label("utf 8"), std::nullopt);
  EXPECT_EQ(encoding_for_label("utf-8\v"), std::nullopt);  // \v is no ASCII whitespace here
  EXPECT_EQ(encoding_for_label(""), std::nullopt);
}

// --- byte-order marks ---

struct BodyCase {
  const char* label;
  std::string bytes;
  std::optional<std::string> header;
  std::string text;
};

void PrintTo(const BodyCase& row, std::ostream* out) { *out << row.label; }

class Bodies : public testing::TestWithParam<BodyCase> {};

TEST_P(Bodies, DecodeToUtf8) {
  const auto& c = GetParam();
  const std::optional<std::string_view> header =
      c.header ? std::optional<std::string_view>(*c.header) : std::nullopt;
  EXPECT_EQ(decode_body(c.bytes, header), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bodies,
    testing::Values(
        BodyCase{"empty", "", std::nullopt, ""},
        BodyCase{"utf8_bom_dropped",
                 "\xEF\xBB\xBF"
                 "abc",
                 std::nullopt, "abc"},
        BodyCase{"utf8_bom_beats_label", "\xEF\xBB\xBF\xC3\xA9", "text/plain; charset=latin1",
                 "\xC3\xA9"},
        BodyCase{"utf16le_bom_beats_label",
                 std::string("\xFF\xFE"
                             "A\0\x2D\x06",
                             6),
                 "text/plain; charset=windows-1252", "A\xD8\xAD"},
        BodyCase{"utf16be_bom", std::string("\xFE\xFF\0A\xD8\x3D\xDE\x00", 8), std::nullopt,
                 "A\xF0\x9F\x98\x80"},
        BodyCase{"lone_bom_bytes", "\xFF\xFE", std::nullopt, ""},
        BodyCase{"two_bytes_of_utf8_bom", "\xEF\xBB", std::nullopt, kFffd},
        BodyCase{"bom_only_at_start", "a\xEF\xBB\xBF", std::nullopt, "a\xEF\xBB\xBF"},
        BodyCase{"latin1_e9", "caf\xE9", "text/plain; charset=ISO-8859-1", "caf\xC3\xA9"},
        BodyCase{"1252_euro_and_c1", "\x80\x81", "text/plain; charset=latin1",
                 "\xE2\x82\xAC\xC2\x81"},
        BodyCase{"1256_arabic", "\xC7\xE1\xD3\xE1\xC7\xE3", "text/html; charset=windows-1256",
                 "\xD8\xA7\xD9\x84\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
        BodyCase{"iso8859_6_arabic", "\xC7\xE4", "text/plain; charset=iso-8859-6",
                 "\xD8\xA7\xD9\x84"},
        BodyCase{"iso8859_6_undefined", "\xA1", "text/plain; charset=iso-8859-6", kFffd},
        BodyCase{"koi8_u_fixed_positions", "\xAE\xBE", "text/plain; charset=koi8-u",
                 "\xD1\x9E\xD0\x8E"},
        BodyCase{"mac_cyrillic_euro", "\xFF", "text/plain; charset=x-mac-cyrillic", "\xE2\x82\xAC"},
        BodyCase{"1255_not_composed", "a\xC8", "text/plain; charset=windows-1255", "a\xD6\xB8"},
        BodyCase{"x_user_defined", "a\x80\xFF", "text/plain; charset=x-user-defined",
                 "a\xEF\x9E\x80\xEF\x9F\xBF"},
        BodyCase{"replacement_one_fffd", "anything", "text/plain; charset=hz-gb-2312", kFffd},
        BodyCase{"replacement_empty", "", "text/plain; charset=replacement", ""},
        BodyCase{"shift_jis", "\x82\xA0", "text/plain; charset=sjis", "\xE3\x81\x82"},
        BodyCase{"gbk", "\xC4\xE3", "text/plain; charset=gb2312", "\xE4\xBD\xA0"},
        BodyCase{"big5", "\xA4\xA4", "text/plain; charset=big5", "\xE4\xB8\xAD"},
        BodyCase{"euc_kr", "\xC7\xD1", "text/plain; charset=euc-kr", "\xED\x95\x9C"},
        BodyCase{"euc_jp", "\xA4\xA2", "text/plain; charset=euc-jp", "\xE3\x81\x82"},
        BodyCase{"iso_2022_jp", "\x1B$B$\"\x1B(Ba", "text/plain; charset=iso-2022-jp",
                 "\xE3\x81\x82"
                 "a"}));

// --- malformed input ---

struct MalformedCase {
  const char* label;
  Encoding encoding;
  std::string bytes;
  std::string text;
};

void PrintTo(const MalformedCase& row, std::ostream* out) { *out << row.label; }

class Malformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, BecomesReplacementCharacters) {
  const auto& c = GetParam();
  EXPECT_EQ(decode_without_bom(c.bytes, c.encoding), c.text);
}

const std::string F = kFffd;

INSTANTIATE_TEST_SUITE_P(
    Table, Malformed,
    testing::Values(
        MalformedCase{"utf8_lone_continuation", Encoding::kUtf8,
                      "a\x80"
                      "b",
                      "a" + F + "b"},
        MalformedCase{"utf8_truncated_3byte", Encoding::kUtf8,
                      "\xE2\x82"
                      "a",
                      F + "a"},
        MalformedCase{"utf8_truncated_at_end", Encoding::kUtf8, "a\xF0\x9F\x98", "a" + F},
        MalformedCase{"utf8_overlong", Encoding::kUtf8, "\xC0\xAF", F + F},
        MalformedCase{"utf8_surrogate", Encoding::kUtf8, "\xED\xA0\x80", F + F + F},
        MalformedCase{"utf8_above_max", Encoding::kUtf8, "\xF4\x90\x80\x80", F + F + F + F},
        MalformedCase{"utf8_ff", Encoding::kUtf8, "\xFF", F},
        MalformedCase{"utf8_valid_kept", Encoding::kUtf8, "\xD8\xB3\xF0\x9F\x98\x80",
                      "\xD8\xB3\xF0\x9F\x98\x80"},
        MalformedCase{"utf16le_odd_byte", Encoding::kUtf16Le, std::string("A\0B", 3), "A" + F},
        MalformedCase{"utf16le_lone_low", Encoding::kUtf16Le,
                      std::string("\x00\xDC"
                                  "A\0",
                                  4),
                      F + "A"},
        MalformedCase{"utf16le_lead_then_letter", Encoding::kUtf16Le,
                      std::string("\x3D\xD8"
                                  "A\0",
                                  4),
                      F + "A"},
        MalformedCase{"utf16be_lead_at_end", Encoding::kUtf16Be, std::string("\xD8\x3D", 2), F},
        MalformedCase{"sjis_bad_trail_keeps_ascii", Encoding::kShiftJis, "\x82 a", F + " a"},
        MalformedCase{"sjis_cut_off", Encoding::kShiftJis, "a\x82", "a" + F},
        MalformedCase{"euc_kr_bad_lead", Encoding::kEucKr,
                      "\xFF"
                      "b",
                      F + "b"},
        MalformedCase{"1253_undefined", Encoding::kWindows1253, "\xAA", F}));

}  // namespace
