// Lookup and store rules of the session-key slots.
#include "cache/key_slots.h"

#include <utility>

namespace zamlora::cache {

KeyPair copy_key_and_version(const CachedSessionKey& entry) {
  return KeyPair{entry.key, entry.key_version};
}

std::optional<KeyPair> SessionKeySlots::get(std::optional<std::string_view> version) const {
  {
    const std::lock_guard guard(current_.lock);
    if (current_.entry) {
      // The clock is read before the version is compared.
      const bool unexpired = clock_() < current_.entry->expires_at;
      if (unexpired && (!version || *version == current_.entry->key_version)) {
        return copy_key_and_version(*current_.entry);
      }
    }
  }
  if (!version) return std::nullopt;
  const std::lock_guard guard(previous_.lock);
  if (previous_.entry && *version == previous_.entry->key_version &&
      clock_() < previous_.entry->expires_at) {
    return copy_key_and_version(*previous_.entry);
  }
  return std::nullopt;
}

void SessionKeySlots::store(CachedSessionKey entry) {
  const std::lock_guard current_guard(current_.lock);
  const std::lock_guard previous_guard(previous_.lock);
  if (current_.entry) {
    // Assigning over the previous entry wipes its key bytes.
    previous_.entry = std::move(current_.entry);
  }
  current_.entry = std::move(entry);
}

std::optional<KeyPair> SessionKeySlots::copy_current() const {
  const std::lock_guard guard(current_.lock);
  if (!current_.entry) return std::nullopt;
  return copy_key_and_version(*current_.entry);
}

SessionKeySlots& session_key_slots() {
  // Initialised exactly once, also when two threads get here first at the same moment.
  static SessionKeySlots slots;
  return slots;
}

std::optional<KeyPair> get_cached_session_key(std::optional<std::string_view> version) {
  return session_key_slots().get(version);
}

void store_session_key(CachedSessionKey entry) { session_key_slots().store(std::move(entry)); }

}  // namespace zamlora::cache
