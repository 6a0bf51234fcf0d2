// Header lines: names are ASCII and compared without case, values lose their surrounding blanks.
#include "net/http_headers.h"

namespace zamlora::net {

namespace {

// Cuts and compares header text without copying it. What trim and header_value return points into
// the caller's line, so it must be copied to outlive that line.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

std::optional<std::string_view> header_value(std::string_view line, std::string_view name) {
  // The size check keeps the index inside the line. For "location", the line "Location-X: a" has
  // '-' at index 8, not ':', and is refused before its letters are compared.
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  if (!starts_with_ignoring_case(line, name)) return std::nullopt;
  return trim(line.substr(name.size() + 1));
}

}  // namespace zamlora::net
