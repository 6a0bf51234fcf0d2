// TEMPORARY stand-in for the data-folder resolver until the host-command library lands:
// $XDG_DATA_HOME when absolute, else $HOME/.local/share, joined with the identifier.
#include <cstdlib>

#include "app/data_dir.h"

namespace zamlora::app {

std::variant<std::filesystem::path, std::string> resolve_app_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / kAppIdentifier;
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppIdentifier;
  return std::string("neither XDG_DATA_HOME nor HOME gives a data folder");
}

}  // namespace zamlora::app
