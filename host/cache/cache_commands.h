// The cache's face towards the dispatcher and the set-up hook. The commands give cache
// results; the dispatcher turns them into the page's answers.
#pragma once

#include <string>

#include "cache/failure.h"

namespace zamlora::cache {

// Opens (creating or migrating) the cache database once and closes it again; true on success.
// The data folder is the one resolved at start (data_dir/app_data_dir.h); without one, the
// current folder.
// Used by the set-up hook, which ignores the outcome.
bool open_and_close_cache_db();

// init_db: opens (creating or migrating) the database and closes it again.
Status init_db();
// list_cached: the JSON text of every stored record, newest first.
Result<std::string> list_cached();
// fetch_and_cache: the success text once the server's answer is stored.
Result<std::string> fetch_and_cache(const std::string& api_path);

}  // namespace zamlora::cache
