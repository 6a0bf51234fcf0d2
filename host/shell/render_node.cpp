/*
 * Goes by entry names alone and opens no device: "renderD128" counts, "card0" does not, and the
 * first match ends the search.
 */
#include "shell/render_node.h"

#include <string>
#include <system_error>

namespace zamlora::shell {

bool has_render_node(const std::filesystem::path& dri_dir) {
  std::error_code error;
  std::filesystem::directory_iterator entries(dri_dir, error);
  if (error) return false;
  for (const auto& entry : entries) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace zamlora::shell
