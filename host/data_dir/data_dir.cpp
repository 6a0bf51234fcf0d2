// Resolves the per-user data folder from the environment, following the XDG base-directory
// rule: a relative $XDG_DATA_HOME is ignored, as the rule asks.
#include "data_dir/data_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "config/identity.h"

namespace zamlora::data_dir {

namespace {

std::string_view env_value(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::variant<std::filesystem::path, std::string> resolve_app_data_dir() {
  const std::filesystem::path xdg_data_home{env_value("XDG_DATA_HOME")};
  if (xdg_data_home.is_absolute()) return xdg_data_home / config::kIdentifier;

  const std::filesystem::path home{env_value("HOME")};
  if (home.is_absolute()) return home / ".local" / "share" / config::kIdentifier;

  return std::string{
      "the per-user data folder cannot be found: neither XDG_DATA_HOME nor HOME is an absolute "
      "path"};
}

void create_app_data_dir(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  ::mkdir(folder.c_str(), 0700);
}

}  // namespace zamlora::data_dir
