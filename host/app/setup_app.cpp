// The set-up hook. Every failure on the way is ignored: start-up never stops because of the
// data folder or the cache; the cache commands report their own failures later.
#include "app/setup_app.h"

#include <variant>

#include "cache/cache_commands.h"
#include "data_dir/app_data_dir.h"
#include "data_dir/data_dir.h"

namespace zamlora::app {

void setup_app(const std::function<void(std::filesystem::path)>& remember) {
  const auto resolved = data_dir::resolve_app_data_dir();
  if (const auto* folder = std::get_if<std::filesystem::path>(&resolved)) {
    data_dir::create_app_data_dir(*folder);
    remember(*folder);
  }
  cache::open_and_close_cache_db();
}

void setup_app() {
  setup_app([](std::filesystem::path folder) { data_dir::set_app_data_dir(std::move(folder)); });
}

}  // namespace zamlora::app
