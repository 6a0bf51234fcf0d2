// TEMPORARY stand-in for the session-key client: the current key while the slot holds an
// unexpired one, else the failure of a request that could not be made.
#include "cache/session_key_client_stand_in.h"

#include <utility>

namespace zamlora::cache {

Result<KeyPair> fetch_session_key(SessionKeySlots& slots) {
  if (auto cached = slots.get(std::nullopt)) return std::move(*cached);
  return Failure("the session-key client is not built yet").wrap("طلب مفتاح الجلسة");
}

}  // namespace zamlora::cache
