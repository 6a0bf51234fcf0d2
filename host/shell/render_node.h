// Whether the machine has a GPU that WebKit's compositing can draw with.
#pragma once

#include <filesystem>

namespace zamlora::shell {

// True when the folder holds a DRM render node (renderD128 and so on); a missing or
// unreadable folder holds none.
bool has_render_node(const std::filesystem::path& dri_dir = "/dev/dri");

}  // namespace zamlora::shell
