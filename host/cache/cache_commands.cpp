// The cache's commands that are built: init_db, and the open-and-close the set-up hook runs.
#include "cache/cache_commands.h"

#include <string>

#include "cache/cache_db.h"

namespace zamlora::cache {

bool open_and_close_cache_db() { return open_cache_db().ok(); }

Status init_db() {
  auto connection = open_cache_db();
  if (!connection) return connection.failure();
  return success();
}

}  // namespace zamlora::cache
