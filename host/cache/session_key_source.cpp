// The production key source: slot lookups and the session-key client over the same slots.
#include "cache/session_key_source.h"

#include "cache/session_key_client.h"

namespace zamlora::cache {

SessionKeySource session_key_source(SessionKeySlots& slots) {
  return SessionKeySource{
      [&slots](std::string_view version) { return slots.get(version); },
      [&slots] { return fetch_session_key(slots); },
  };
}

SessionKeySource process_session_key_source() { return session_key_source(session_key_slots()); }

}  // namespace zamlora::cache
