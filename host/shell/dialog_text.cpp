#include "shell/dialog_text.h"

namespace zamlora::shell {

namespace {

constexpr std::string_view kEllipsis = "…";

// A byte that continues a UTF-8 sequence rather than starting a character.
bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string bounded_dialog_text(std::string_view text, std::size_t max_characters,
                                std::size_t max_lines) {
  std::size_t characters = 0;
  std::size_t lines = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (continues(text[at])) continue;
    if (characters == max_characters || (text[at] == '\n' && lines == max_lines)) {
      std::string cut(text.substr(0, at));
      cut += kEllipsis;
      return cut;
    }
    ++characters;
    if (text[at] == '\n') ++lines;
  }
  return std::string(text);
}

}  // namespace zamlora::shell
