// Extension patterns that ignore letter case.
#include "plugins/name_patterns.h"

namespace zamlora::plugins {

std::string extension_pattern(std::string_view extension) {
  if (extension.empty() || extension == "*") return "*";
  std::string pattern = "*.";
  for (const char c : extension) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    if (lower || upper) {
      const char other = static_cast<char>(lower ? c - 32 : c + 32);
      pattern += '[';
      pattern += lower ? c : other;
      pattern += lower ? other : c;
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;  // digits, punctuation and every byte of a non-ASCII letter
    }
  }
  return pattern;
}

}  // namespace zamlora::plugins
