// The set-up hook. Every failure on the way is ignored: start-up never stops because of the
// data folder or the cache; the cache commands report their own failures later.
#include "app/setup_app.h"

#include <variant>

#include "app/data_dir.h"
#include "cache/app_data_dir.h"
#include "cache/cache_commands.h"

namespace zamlora::app {

void setup_app(const std::function<void(std::filesystem::path)>& remember) {
  const auto resolved = resolve_app_data_dir();
  if (const auto* folder = std::get_if<std::filesystem::path>(&resolved)) {
    create_app_data_dir(*folder);
    remember(*folder);
  }
  cache::open_and_close_cache_db();
}

void setup_app() {
  setup_app([](std::filesystem::path folder) { cache::set_app_data_dir(std::move(folder)); });
}

}  // namespace zamlora::app
