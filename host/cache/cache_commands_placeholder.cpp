// Stands in for the cache until its database, keys and commands are built: the commands are
// registered and reachable by name and answer that the cache is not available yet.
#include "cache/cache_commands.h"

namespace zamlora::cache {

namespace {
constexpr const char* kNotAvailable = "ذاكرة المحتوى المؤقتة غير متاحة بعد";
}

bool open_and_close_cache_db() { return false; }
bridge::CommandAnswer init_db() { return bridge::CommandAnswer::failure(kNotAvailable); }
bridge::CommandAnswer list_cached() { return bridge::CommandAnswer::failure(kNotAvailable); }
bridge::CommandAnswer fetch_and_cache(const std::string&) {
  return bridge::CommandAnswer::failure(kNotAvailable);
}

}  // namespace zamlora::cache
