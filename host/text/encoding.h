// The text encodings of the WHATWG Encoding Standard that the host decodes, and the lookup of
// an encoding label (as found in a Content-Type charset) to one of them.
#pragma once

#include <optional>
#include <string_view>

namespace zamlora::text {

enum class Encoding {
  kUtf8,
  kIbm866,
  kIso8859_2,
  kIso8859_3,
  kIso8859_4,
  kIso8859_5,
  kIso8859_6,
  kIso8859_7,
  kIso8859_8,
  kIso8859_8I,
  kIso8859_10,
  kIso8859_13,
  kIso8859_14,
  kIso8859_15,
  kIso8859_16,
  kKoi8R,
  kKoi8U,
  kMacintosh,
  kWindows874,
  kWindows1250,
  kWindows1251,
  kWindows1252,
  kWindows1253,
  kWindows1254,
  kWindows1255,
  kWindows1256,
  kWindows1257,
  kWindows1258,
  kXMacCyrillic,
  kGbk,
  kGb18030,
  kBig5,
  kEucJp,
  kIso2022Jp,
  kShiftJis,
  kEucKr,
  kReplacement,
  kUtf16Be,
  kUtf16Le,
  kXUserDefined,
};

// The encoding a label names, after trimming ASCII whitespace and ignoring ASCII case;
// nullopt when the label names none.
std::optional<Encoding> encoding_for_label(std::string_view label);

// The encoding's canonical name, as the standard writes it ("windows-1252", "UTF-16LE").
std::string_view encoding_name(Encoding encoding);

}  // namespace zamlora::text
