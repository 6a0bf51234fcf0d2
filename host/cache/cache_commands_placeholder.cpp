// Stands in for the cache command that is not built yet: fetch_and_cache is registered and
// reachable by name and answers that the cache is not available yet.
#include "cache/cache_commands.h"

namespace zamlora::cache {

namespace {
constexpr const char* kNotAvailable = "ذاكرة المحتوى المؤقتة غير متاحة بعد";
}

bridge::CommandAnswer fetch_and_cache(const std::string&) {
  return bridge::CommandAnswer::failure(kNotAvailable);
}

}  // namespace zamlora::cache
