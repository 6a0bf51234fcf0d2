// Stands in for the cache commands that are not built yet: list_cached and fetch_and_cache are
// registered and reachable by name and answer that the cache is not available yet.
#include "cache/cache_commands.h"

namespace zamlora::cache {

namespace {
constexpr const char* kNotAvailable = "ذاكرة المحتوى المؤقتة غير متاحة بعد";
}

bridge::CommandAnswer list_cached() { return bridge::CommandAnswer::failure(kNotAvailable); }
bridge::CommandAnswer fetch_and_cache(const std::string&) {
  return bridge::CommandAnswer::failure(kNotAvailable);
}

}  // namespace zamlora::cache
