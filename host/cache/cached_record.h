// One listed record of the cache and its JSON form on the command bridge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zamlora::cache {

struct CachedRecord {
  std::int64_t id = 0;
  std::string endpoint;    // UTF-8
  std::string payload;     // UTF-8: the decrypted content, or the failure payload
  std::string created_at;  // UTF-8, as stored
};

// Appends {"id":…,"endpoint":"…","payload":"…","created_at":"…"}: these keys in this order,
// compact, with standard JSON escaping and characters outside ASCII as UTF-8. The texts must be
// valid UTF-8, which the listing guarantees.
void serialize_cached_record(const CachedRecord& record, std::string& out);

// The records as one compact JSON array in list order; "[]" for none.
std::string serialize_cached_records(const std::vector<CachedRecord>& records);

}  // namespace zamlora::cache
