// The cache's commands that are built: init_db, and the open-and-close the set-up hook runs.
#include "cache/cache_commands.h"

#include <string>

#include "cache/cache_db.h"

namespace zamlora::cache {

bool open_and_close_cache_db() { return open_cache_db().ok(); }

commands::CommandAnswer init_db() {
  auto connection = open_cache_db();
  // The page gets the outermost message only, never the causes beneath it.
  if (!connection) return commands::CommandAnswer::failure(connection.failure().message());
  return commands::CommandAnswer::success("null");
}

}  // namespace zamlora::cache
