// The set-up hook. Every failure on the way is ignored: start-up never stops because of the
// data folder or the cache; the cache commands report their own failures later.
#include "app/setup_app.h"

#include <filesystem>
#include <variant>

#include "cache/cache_commands.h"
#include "data_dir/app_data_dir.h"
#include "data_dir/data_dir.h"

namespace zamlora::app {

void setup_app() {
  const data_dir::AppDataDir stored = data_dir::fill_app_data_dir();
  if (const auto* folder = std::get_if<std::filesystem::path>(&stored)) {
    data_dir::create_app_data_dir(*folder);
  }
  cache::open_and_close_cache_db();
}

}  // namespace zamlora::app
