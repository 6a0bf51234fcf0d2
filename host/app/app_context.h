// The application context built once at start-up from the build-time configuration: the
// window definition, the package description, the window icons and the asset table.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "assets/asset_table.h"
#include "config/icons.h"
#include "config/identity.h"
#include "config/window.h"

namespace zamlora::app {

struct PackageDescription {
  std::string_view name;
  config::SemanticVersion version;
  std::string_view authors;
  std::string_view description;
};

struct AppContext {
  const config::MainWindowSettings* window = nullptr;
  PackageDescription package;
  std::vector<config::IconImage> icons;  // the sizes the build found, smallest first; may be empty
  assets::AssetTable assets;
};

// "MAJOR.MINOR.PATCH" with decimal numbers and nothing else, or nothing.
std::variant<config::SemanticVersion, std::string> parse_semantic_version(std::string_view text);

// The context, or the text of the step that failed (only a parse of a constant can fail).
std::variant<AppContext, std::string> build_app_context(assets::AssetTable assets);

// The asset table that the build linked into this executable (embedded_table.cpp).
assets::AssetTable embedded_asset_table();

}  // namespace zamlora::app
