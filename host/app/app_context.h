// The application context built once at start-up from the build-time configuration: the
// window definition, the package description, the window icons and the asset table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "assets/asset_table.h"
#include "config/window.h"

namespace zamlora::config {

struct SemanticVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
};

struct PackageDescription {
  std::string_view name;
  SemanticVersion version;
  std::string_view authors;
  std::string_view description;
};

// One PNG image of the application icon, as linked into the program.
struct IconImage {
  int size;
  std::span<const std::byte> png;
};

struct AppContext {
  const MainWindowSettings* window = nullptr;
  PackageDescription package;
  std::vector<IconImage> icons;  // the sizes the build found, smallest first; may be empty
  assets::AssetTable assets;
};

// "MAJOR.MINOR.PATCH" with decimal numbers and nothing else, or nothing.
std::variant<SemanticVersion, std::string> parse_semantic_version(std::string_view text);

// The context, or the text of the step that failed (only a parse of a constant can fail).
std::variant<AppContext, std::string> build_app_context(assets::AssetTable assets);

// The icon images linked into this executable.
std::vector<IconImage> embedded_icons();

}  // namespace zamlora::config
