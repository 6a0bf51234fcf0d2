// The encoding labels of the WHATWG Encoding Standard, each mapped to its encoding, and the
// canonical name of every encoding.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "text/encoding.h"

namespace zamlora::text {

namespace {

using Label = std::pair<std::string_view, Encoding>;
using E = Encoding;

// Sorted by label, so a lookup is a binary search.
constexpr auto kLabels = std::to_array<Label>({
    {"866", E::kIbm866},
    {"ansi_x3.4-1968", E::kWindows1252},
    {"arabic", E::kIso8859_6},
    {"ascii", E::kWindows1252},
    {"asmo-708", E::kIso8859_6},
    {"big5", E::kBig5},
    {"big5-hkscs", E::kBig5},
    {"chinese", E::kGbk},
    {"cn-big5", E::kBig5},
    {"cp1250", E::kWindows1250},
    {"cp1251", E::kWindows1251},
    {"cp1252", E::kWindows1252},
    {"cp1253", E::kWindows1253},
    {"cp1254", E::kWindows1254},
    {"cp1255", E::kWindows1255},
    {"cp1256", E::kWindows1256},
    {"cp1257", E::kWindows1257},
    {"cp1258", E::kWindows1258},
    {"cp819", E::kWindows1252},
    {"cp866", E::kIbm866},
    {"csbig5", E::kBig5},
    {"cseuckr", E::kEucKr},
    {"cseucpkdfmtjapanese", E::kEucJp},
    {"csgb2312", E::kGbk},
    {"csibm866", E::kIbm866},
    {"csiso2022jp", E::kIso2022Jp},
    {"csiso2022kr", E::kReplacement},
    {"csiso58gb231280", E::kGbk},
    {"csiso88596e", E::kIso8859_6},
    {"csiso88596i", E::kIso8859_6},
    {"csiso88598e", E::kIso8859_8},
    {"csiso88598i", E::kIso8859_8I},
    {"csisolatin1", E::kWindows1252},
    {"csisolatin2", E::kIso8859_2},
    {"csisolatin3", E::kIso8859_3},
    {"csisolatin4", E::kIso8859_4},
    {"csisolatin5", E::kWindows1254},
    {"csisolatin6", E::kIso8859_10},
    {"csisolatin9", E::kIso8859_15},
    {"csisolatinarabic", E::kIso8859_6},
    {"csisolatincyrillic", E::kIso8859_5},
    {"csisolatingreek", E::kIso8859_7},
    {"csisolatinhebrew", E::kIso8859_8},
    {"cskoi8r", E::kKoi8R},
    {"csksc56011987", E::kEucKr},
    {"csmacintosh", E::kMacintosh},
    {"csshiftjis", E::kShiftJis},
    {"csunicode", E::kUtf16Le},
    {"cyrillic", E::kIso8859_5},
    {"dos-874", E::kWindows874},
    {"ecma-114", E::kIso8859_6},
    {"ecma-118", E::kIso8859_7},
    {"elot_928", E::kIso8859_7},
    {"euc-jp", E::kEucJp},
    {"euc-kr", E::kEucKr},
    {"gb18030", E::kGb18030},
    {"gb2312", E::kGbk},
    {"gb_2312", E::kGbk},
    {"gb_2312-80", E::kGbk},
    {"gbk", E::kGbk},
    {"greek", E::kIso8859_7},
    {"greek8", E::kIso8859_7},
    {"hebrew", E::kIso8859_8},
    {"hz-gb-2312", E::kReplacement},
    {"ibm819", E::kWindows1252},
    {"ibm866", E::kIbm866},
    {"iso-10646-ucs-2", E::kUtf16Le},
    {"iso-2022-cn", E::kReplacement},
    {"iso-2022-cn-ext", E::kReplacement},
    {"iso-2022-jp", E::kIso2022Jp},
    {"iso-2022-kr", E::kReplacement},
    {"iso-8859-1", E::kWindows1252},
    {"iso-8859-10", E::kIso8859_10},
    {"iso-8859-11", E::kWindows874},
    {"iso-8859-13", E::kIso8859_13},
    {"iso-8859-14", E::kIso8859_14},
    {"iso-8859-15", E::kIso8859_15},
    {"iso-8859-16", E::kIso8859_16},
    {"iso-8859-2", E::kIso8859_2},
    {"iso-8859-3", E::kIso8859_3},
    {"iso-8859-4", E::kIso8859_4},
    {"iso-8859-5", E::kIso8859_5},
    {"iso-8859-6", E::kIso8859_6},
    {"iso-8859-6-e", E::kIso8859_6},
    {"iso-8859-6-i", E::kIso8859_6},
    {"iso-8859-7", E::kIso8859_7},
    {"iso-8859-8", E::kIso8859_8},
    {"iso-8859-8-e", E::kIso8859_8},
    {"iso-8859-8-i", E::kIso8859_8I},
    {"iso-8859-9", E::kWindows1254},
    {"iso-ir-100", E::kWindows1252},
    {"iso-ir-101", E::kIso8859_2},
    {"iso-ir-109", E::kIso8859_3},
    {"iso-ir-110", E::kIso8859_4},
    {"iso-ir-126", E::kIso8859_7},
    {"iso-ir-127", E::kIso8859_6},
    {"iso-ir-138", E::kIso8859_8},
    {"iso-ir-144", E::kIso8859_5},
    {"iso-ir-148", E::kWindows1254},
    {"iso-ir-149", E::kEucKr},
    {"iso-ir-157", E::kIso8859_10},
    {"iso-ir-58", E::kGbk},
    {"iso8859-1", E::kWindows1252},
    {"iso8859-10", E::kIso8859_10},
    {"iso8859-11", E::kWindows874},
    {"iso8859-13", E::kIso8859_13},
    {"iso8859-14", E::kIso8859_14},
    {"iso8859-15", E::kIso8859_15},
    {"iso8859-2", E::kIso8859_2},
    {"iso8859-3", E::kIso8859_3},
    {"iso8859-4", E::kIso8859_4},
    {"iso8859-5", E::kIso8859_5},
    {"iso8859-6", E::kIso8859_6},
    {"iso8859-7", E::kIso8859_7},
    {"iso8859-8", E::kIso8859_8},
    {"iso8859-9", E::kWindows1254},
    {"iso88591", E::kWindows1252},
    {"iso885910", E::kIso8859_10},
    {"iso885911", E::kWindows874},
    {"iso885913", E::kIso8859_13},
    {"iso885914", E::kIso8859_14},
    {"iso885915", E::kIso8859_15},
    {"iso88592", E::kIso8859_2},
    {"iso88593", E::kIso8859_3},
    {"iso88594", E::kIso8859_4},
    {"iso88595", E::kIso8859_5},
    {"iso88596", E::kIso8859_6},
    {"iso88597", E::kIso8859_7},
    {"iso88598", E::kIso8859_8},
    {"iso88599", E::kWindows1254},
    {"iso_8859-1", E::kWindows1252},
    {"iso_8859-15", E::kIso8859_15},
    {"iso_8859-1:1987", E::kWindows1252},
    {"iso_8859-2", E::kIso8859_2},
    {"iso_8859-2:1987", E::kIso8859_2},
    {"iso_8859-3", E::kIso8859_3},
    {"iso_8859-3:1988", E::kIso8859_3},
    {"iso_8859-4", E::kIso8859_4},
    {"iso_8859-4:1988", E::kIso8859_4},
    {"iso_8859-5", E::kIso8859_5},
    {"iso_8859-5:1988", E::kIso8859_5},
    {"iso_8859-6", E::kIso8859_6},
    {"iso_8859-6:1987", E::kIso8859_6},
    {"iso_8859-7", E::kIso8859_7},
    {"iso_8859-7:1987", E::kIso8859_7},
    {"iso_8859-8", E::kIso8859_8},
    {"iso_8859-8:1988", E::kIso8859_8},
    {"iso_8859-9", E::kWindows1254},
    {"iso_8859-9:1989", E::kWindows1254},
    {"koi", E::kKoi8R},
    {"koi8", E::kKoi8R},
    {"koi8-r", E::kKoi8R},
    {"koi8-ru", E::kKoi8U},
    {"koi8-u", E::kKoi8U},
    {"koi8_r", E::kKoi8R},
    {"korean", E::kEucKr},
    {"ks_c_5601-1987", E::kEucKr},
    {"ks_c_5601-1989", E::kEucKr},
    {"ksc5601", E::kEucKr},
    {"ksc_5601", E::kEucKr},
    {"l1", E::kWindows1252},
    {"l2", E::kIso8859_2},
    {"l3", E::kIso8859_3},
    {"l4", E::kIso8859_4},
    {"l5", E::kWindows1254},
    {"l6", E::kIso8859_10},
    {"l9", E::kIso8859_15},
    {"latin1", E::kWindows1252},
    {"latin2", E::kIso8859_2},
    {"latin3", E::kIso8859_3},
    {"latin4", E::kIso8859_4},
    {"latin5", E::kWindows1254},
    {"latin6", E::kIso8859_10},
    {"logical", E::kIso8859_8I},
    {"mac", E::kMacintosh},
    {"macintosh", E::kMacintosh},
    {"ms932", E::kShiftJis},
    {"ms_kanji", E::kShiftJis},
    {"replacement", E::kReplacement},
    {"shift-jis", E::kShiftJis},
    {"shift_jis", E::kShiftJis},
    {"sjis", E::kShiftJis},
    {"sun_eu_greek", E::kIso8859_7},
    {"tis-620", E::kWindows874},
    {"ucs-2", E::kUtf16Le},
    {"unicode", E::kUtf16Le},
    {"unicode-1-1-utf-8", E::kUtf8},
    {"unicode11utf8", E::kUtf8},
    {"unicode20utf8", E::kUtf8},
    {"unicodefeff", E::kUtf16Le},
    {"unicodefffe", E::kUtf16Be},
    {"us-ascii", E::kWindows1252},
    {"utf-16", E::kUtf16Le},
    {"utf-16be", E::kUtf16Be},
    {"utf-16le", E::kUtf16Le},
    {"utf-8", E::kUtf8},
    {"utf8", E::kUtf8},
    {"visual", E::kIso8859_8},
    {"windows-1250", E::kWindows1250},
    {"windows-1251", E::kWindows1251},
    {"windows-1252", E::kWindows1252},
    {"windows-1253", E::kWindows1253},
    {"windows-1254", E::kWindows1254},
    {"windows-1255", E::kWindows1255},
    {"windows-1256", E::kWindows1256},
    {"windows-1257", E::kWindows1257},
    {"windows-1258", E::kWindows1258},
    {"windows-31j", E::kShiftJis},
    {"windows-874", E::kWindows874},
    {"windows-949", E::kEucKr},
    {"x-cp1250", E::kWindows1250},
    {"x-cp1251", E::kWindows1251},
    {"x-cp1252", E::kWindows1252},
    {"x-cp1253", E::kWindows1253},
    {"x-cp1254", E::kWindows1254},
    {"x-cp1255", E::kWindows1255},
    {"x-cp1256", E::kWindows1256},
    {"x-cp1257", E::kWindows1257},
    {"x-cp1258", E::kWindows1258},
    {"x-euc-jp", E::kEucJp},
    {"x-gbk", E::kGbk},
    {"x-mac-cyrillic", E::kXMacCyrillic},
    {"x-mac-roman", E::kMacintosh},
    {"x-mac-ukrainian", E::kXMacCyrillic},
    {"x-sjis", E::kShiftJis},
    {"x-unicode20utf8", E::kUtf8},
    {"x-user-defined", E::kXUserDefined},
    {"x-x-big5", E::kBig5},
});

constexpr bool labels_sorted() {
  for (std::size_t i = 1; i < kLabels.size(); ++i) {
    if (!(kLabels[i - 1].first < kLabels[i].first)) return false;
  }
  return true;
}
static_assert(labels_sorted(), "encoding labels must stay sorted and unique");

bool is_ascii_whitespace(char c) {
  return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

}  // namespace

std::optional<Encoding> encoding_for_label(std::string_view label) {
  while (!label.empty() && is_ascii_whitespace(label.front())) label.remove_prefix(1);
  while (!label.empty() && is_ascii_whitespace(label.back())) label.remove_suffix(1);
  std::string lowered(label);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const auto* found = std::lower_bound(
      kLabels.begin(), kLabels.end(), lowered,
      [](const Label& entry, const std::string& key) { return entry.first < key; });
  if (found == kLabels.end() || found->first != lowered) return std::nullopt;
  return found->second;
}

std::string_view encoding_name(Encoding encoding) {
  switch (encoding) {
    case E::kUtf8:
      return "UTF-8";
    case E::kIbm866:
      return "IBM866";
    case E::kIso8859_2:
      return "ISO-8859-2";
    case E::kIso8859_3:
      return "ISO-8859-3";
    case E::kIso8859_4:
      return "ISO-8859-4";
    case E::kIso8859_5:
      return "ISO-8859-5";
    case E::kIso8859_6:
      return "ISO-8859-6";
    case E::kIso8859_7:
      return "ISO-8859-7";
    case E::kIso8859_8:
      return "ISO-8859-8";
    case E::kIso8859_8I:
      return "ISO-8859-8-I";
    case E::kIso8859_10:
      return "ISO-8859-10";
    case E::kIso8859_13:
      return "ISO-8859-13";
    case E::kIso8859_14:
      return "ISO-8859-14";
    case E::kIso8859_15:
      return "ISO-8859-15";
    case E::kIso8859_16:
      return "ISO-8859-16";
    case E::kKoi8R:
      return "KOI8-R";
    case E::kKoi8U:
      return "KOI8-U";
    case E::kMacintosh:
      return "macintosh";
    case E::kWindows874:
      return "windows-874";
    case E::kWindows1250:
      return "windows-1250";
    case E::kWindows1251:
      return "windows-1251";
    case E::kWindows1252:
      return "windows-1252";
    case E::kWindows1253:
      return "windows-1253";
    case E::kWindows1254:
      return "windows-1254";
    case E::kWindows1255:
      return "windows-1255";
    case E::kWindows1256:
      return "windows-1256";
    case E::kWindows1257:
      return "windows-1257";
    case E::kWindows1258:
      return "windows-1258";
    case E::kXMacCyrillic:
      return "x-mac-cyrillic";
    case E::kGbk:
      return "GBK";
    case E::kGb18030:
      return "gb18030";
    case E::kBig5:
      return "Big5";
    case E::kEucJp:
      return "EUC-JP";
    case E::kIso2022Jp:
      return "ISO-2022-JP";
    case E::kShiftJis:
      return "Shift_JIS";
    case E::kEucKr:
      return "EUC-KR";
    case E::kReplacement:
      return "replacement";
    case E::kUtf16Be:
      return "UTF-16BE";
    case E::kUtf16Le:
      return "UTF-16LE";
    case E::kXUserDefined:
      return "x-user-defined";
  }
  return "UTF-8";
}

}  // namespace zamlora::text
