// Putting the application context together from constants.
#include "app/app_context.h"

#include <charconv>

#include "config/identity.h"

namespace zamlora::app {

std::variant<config::SemanticVersion, std::string> parse_semantic_version(std::string_view text) {
  int parts[3] = {0, 0, 0};
  const char* cursor = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (cursor == end || *cursor != '.') return "not a semantic version: " + std::string(text);
      ++cursor;
    }
    // Parsing stops at the first non-digit, so in "1.20.3" the second round reads 20 and leaves
    // the cursor on the dot.
    const auto [next, error] = std::from_chars(cursor, end, parts[i]);
    // An empty part or a number too large for int sets error; testing that first keeps *cursor
    // from being read at the end. "01" is refused for its leading zero, while "0" passes.
    if (error != std::errc{} || next == cursor || parts[i] < 0 ||
        (*cursor == '0' && next - cursor > 1)) {
      return "not a semantic version: " + std::string(text);
    }
    cursor = next;
  }
  // Text left after the third number, as in "1.2.3-beta", is refused.
  if (cursor != end) return "not a semantic version: " + std::string(text);
  return config::SemanticVersion{parts[0], parts[1], parts[2]};
}

std::variant<AppContext, std::string> build_app_context(assets::AssetTable assets) {
  auto version = parse_semantic_version(config::kVersion);
  if (auto* failure = std::get_if<std::string>(&version)) return std::move(*failure);
  AppContext context;
  // The constant has static storage, so this pointer stays valid in copies of the context.
  context.window = &config::kMainWindow;
  context.package = {config::kProductName, std::get<config::SemanticVersion>(version),
                     config::kAuthors, config::kDescription};
  context.icons = config::embedded_icons();
  context.assets = assets;
  return context;
}

}  // namespace zamlora::app
