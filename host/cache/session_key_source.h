// Where record decryption gets its keys: the slot lookup by version and the session-key client's
// current key. The commands use the process-wide slots and the real client; tests pass their own.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "cache/failure.h"
#include "cache/key_slots.h"
#include "cache/secure_bytes.h"

namespace zamlora::cache {

struct SessionKeySource {
  // The unexpired slot entry of exactly this version, or nothing.
  std::function<std::optional<KeyPair>(std::string_view version)> lookup;
  // The current key, from the slots while unexpired, else from the product server.
  std::function<Result<KeyPair>()> current;
};

// The given slots and the session-key client working on them.
SessionKeySource session_key_source(SessionKeySlots& slots);

// The process-wide slots and the session-key client.
SessionKeySource process_session_key_source();

}  // namespace zamlora::cache
