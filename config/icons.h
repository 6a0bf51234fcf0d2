// The application icon's PNG images, as the build links them in (config/CMakeLists.txt
// generates the list from the rendered icon theme).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zamlora::config {

// One PNG image of the application icon.
struct IconImage {
  int size;
  std::span<const std::byte> png;
};

// The sizes the build found, smallest first; may be empty.
std::vector<IconImage> embedded_icons();

}  // namespace zamlora::config
