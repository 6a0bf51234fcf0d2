// The command list_cached: every stored record, newest first, with its payload decrypted.
#pragma once

#include <string_view>
#include <vector>

#include "cache/cached_record.h"
#include "cache/failure.h"
#include "cache/session_key_source.h"

namespace zamlora::cache {

// What a row that cannot be decrypted shows in place of its content.
inline constexpr std::string_view kDecryptFailedPayload = "<فك التشفير فشل>";

inline constexpr std::string_view kListQuery =
    "SELECT id, endpoint, cipher, nonce, key_version, created_at FROM encrypted_records "
    "ORDER BY id DESC";

// Every record in descending id, or the one failure that ends the listing: opening the
// database, preparing or stepping the query, or a required column of the wrong kind. All rows
// are read and the connection closed before the first decryption, so a key rotation that a
// decryption starts finds the database free. Keys come from `keys`.
Result<std::vector<CachedRecord>> list_cached_records(const SessionKeySource& keys);

}  // namespace zamlora::cache
