// The two in-memory session-key slots: the current key and the one the last store replaced.
// Each slot has its own lock; a store takes the current slot's lock before the previous one's.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "cache/secure_bytes.h"
#include "cache/utc_instant.h"

namespace zamlora::cache {

// A session key held in memory. Its bytes are wiped when the entry is dropped or replaced.
struct CachedSessionKey {
  SecureBytes key;
  std::string key_version;
  // The key is unexpired while the current time is strictly earlier.
  UtcInstant expires_at;
};

// Copies of an entry's key bytes and version, owned by the caller.
KeyPair copy_key_and_version(const CachedSessionKey& entry);

using UtcClock = std::function<UtcInstant()>;

class SessionKeySlots {
 public:
  explicit SessionKeySlots(UtcClock clock = utc_now) : clock_(std::move(clock)) {}
  SessionKeySlots(const SessionKeySlots&) = delete;
  SessionKeySlots& operator=(const SessionKeySlots&) = delete;

  // Without a version: the current key if unexpired. With one (the empty text included): the
  // unexpired entry of exactly that version, from the current slot, else from the previous one.
  std::optional<KeyPair> get(std::optional<std::string_view> version) const;

  // Makes `entry` current; the entry that was current, if any, replaces the previous one.
  void store(CachedSessionKey entry);

  // The current slot's key and version, expired or not, taken under that slot's lock alone.
  std::optional<KeyPair> copy_current() const;

 private:
  struct Slot {
    mutable std::mutex lock;
    std::optional<CachedSessionKey> entry;
  };

  UtcClock clock_;
  Slot current_;
  Slot previous_;
};

// The process-wide slots on the system clock, created on first use.
SessionKeySlots& session_key_slots();

// Shorthands for the process-wide slots.
std::optional<KeyPair> get_cached_session_key(std::optional<std::string_view> version);
void store_session_key(CachedSessionKey entry);

}  // namespace zamlora::cache
