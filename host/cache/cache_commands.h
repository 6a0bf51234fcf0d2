// The cache's face towards the dispatcher and the set-up hook.
#pragma once

#include <string>

#include "commands/command.h"

namespace zamlora::cache {

// Opens (creating or migrating) the cache database once and closes it again; true on success.
// The data folder comes from set_app_data_dir (data_dir/app_data_dir.h), which the hook calls
// first.
// Used by the set-up hook, which ignores the outcome.
bool open_and_close_cache_db();

commands::CommandAnswer init_db();
commands::CommandAnswer list_cached();
commands::CommandAnswer fetch_and_cache(const std::string& api_path);

}  // namespace zamlora::cache
