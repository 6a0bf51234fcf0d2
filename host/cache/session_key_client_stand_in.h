// TEMPORARY: the session-key client's entry point, declared as the client declares it, until the
// client lands; the stand-in fails every request, as an unreachable server would.
#pragma once

#include "cache/failure.h"
#include "cache/key_slots.h"
#include "cache/secure_bytes.h"

namespace zamlora::cache {

Result<KeyPair> fetch_session_key(SessionKeySlots& slots);

}  // namespace zamlora::cache
