// The set-up hook. Every failure on the way is ignored: start-up never stops because of the
// data folder or the cache; the cache commands report their own failures later.
#include "app/setup_app.h"

#include <sys/stat.h>

#include <system_error>
#include <variant>

#include "app/data_dir.h"
#include "cache/cache_commands.h"

namespace zamlora::app {

void setup_app(SetOncePath& data_dir_cell) {
  const auto resolved = resolve_app_data_dir();
  if (const auto* folder = std::get_if<std::filesystem::path>(&resolved)) {
    std::error_code ignored;
    std::filesystem::create_directories(folder->parent_path(), ignored);
    ::mkdir(folder->c_str(), 0700);  // the folder is the user's own; an existing one is kept
    data_dir_cell.set(*folder);
  }
  cache::open_and_close_cache_db();
}

}  // namespace zamlora::app
