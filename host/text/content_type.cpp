// The charset of a Content-Type header value, read by the media-type parsing rules of the
// WHATWG MIME Sniffing Standard (first charset parameter wins, quoted values unescaped).
#include <optional>
#include <string>
#include <string_view>

#include "text/decode.h"

namespace zamlora::text {

namespace {

bool is_http_whitespace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool is_token_char(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!is_token_char(c)) return false;
  }
  return true;
}

// The cast makes the range test work where char is signed: bytes from 0x80 up pass, while control
// characters other than tab and 0x7F fail.
bool is_quoted_string_char(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
}

std::string_view trim_trailing_whitespace(std::string_view text) {
  while (!text.empty() && is_http_whitespace(text.back())) text.remove_suffix(1);
  return text;
}

// Changes A-Z only, whatever the locale.
std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// The value of a quoted string starting at `pos` (on the opening quote), unescaped; `pos`
// ends after the closing quote or at the end.
std::string collect_quoted(std::string_view text, std::size_t& pos) {
  std::string value;
  ++pos;
  while (true) {
    while (pos < text.size() && text[pos] != '"' && text[pos] != '\\') value += text[pos++];
    if (pos >= text.size()) break;
    const char quote_or_backslash = text[pos++];
    if (quote_or_backslash == '\\') {
      // A backslash with nothing after it is kept as a literal character.
      if (pos >= text.size()) {
        value += '\\';
        break;
      }
      value += text[pos++];
    } else {
      break;
    }
  }
  return value;
}

// nullopt when the text is no media type; an empty string when it has no charset.
std::optional<std::string> charset_parameter(std::string_view text) {
  while (!text.empty() && is_http_whitespace(text.front())) text.remove_prefix(1);
  text = trim_trailing_whitespace(text);

  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || !is_token(text.substr(0, slash))) return std::nullopt;
  std::size_t pos = slash + 1;
  // std::min turns npos into the text's length, so a missing ';' means the subtype runs to the
  // end. For "text/html; charset=gbk" the slash is at 4 and subtype_end is 9.
  const std::size_t subtype_end = std::min(text.find(';', pos), text.size());
  if (!is_token(trim_trailing_whitespace(text.substr(pos, subtype_end - pos)))) return std::nullopt;
  pos = subtype_end;

  // Each pass starts with pos on a ';', so every branch below must leave pos on the next one or at
  // the end. In the example above, the name spans 11 to 18 and the value 19 to 22, giving "gbk".
  while (pos < text.size()) {
    ++pos;  // the ';'
    while (pos < text.size() && is_http_whitespace(text[pos])) ++pos;
    const std::size_t name_end = std::min(text.find_first_of(";=", pos), text.size());
    const std::string name = ascii_lower(text.substr(pos, name_end - pos));
    pos = name_end;
    if (pos < text.size()) {
      // A parameter without '=' is skipped, and pos stays on its ';' for the next pass.
      if (text[pos] == ';') continue;
      ++pos;  // the '='
    }
    if (pos >= text.size()) break;

    std::string value;
    if (text[pos] == '"') {
      value = collect_quoted(text, pos);
      // Whatever stands between the closing quote and the next ';' is dropped, so charset="gbk"x
      // still gives "gbk".
      pos = std::min(text.find(';', pos), text.size());
    } else {
      const std::size_t value_end = std::min(text.find(';', pos), text.size());
      value = std::string(trim_trailing_whitespace(text.substr(pos, value_end - pos)));
      pos = value_end;
      // An empty unquoted value doesn't count as the first charset: "charset=;charset=gbk" after
      // the subtype gives "gbk". A quoted empty value does count and is returned as an empty
      // string.
      if (value.empty()) continue;
    }
    bool value_ok = true;
    for (char c : value) value_ok = value_ok && is_quoted_string_char(c);
    if (name == "charset" && is_token(name) && value_ok) return value;
  }
  return std::string();
}

}  // namespace

Encoding encoding_of_content_type(std::optional<std::string_view> content_type) {
  if (!content_type) return Encoding::kUtf8;
  for (char c : *content_type) {
    const auto byte = static_cast<unsigned char>(c);
    // Stricter than is_quoted_string_char, since bytes above 0x7E fail here as well. One such byte
    // anywhere discards the whole header value, even when its charset is readable.
    if (byte != '\t' && (byte < 0x20 || byte > 0x7E)) return Encoding::kUtf8;
  }
  const std::optional<std::string> charset = charset_parameter(*content_type);
  if (!charset || charset->empty()) return Encoding::kUtf8;
  return encoding_for_label(*charset).value_or(Encoding::kUtf8);
}

}  // namespace zamlora::text
