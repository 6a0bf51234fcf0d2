// Moving the rows sealed under the previous session key to the new one.
#pragma once

#include <string_view>

#include "cache/failure.h"
#include "cache/secure_bytes.h"
#include "cache/sqlite_handles.h"

namespace zamlora::cache {

// Re-seals every row whose `key_version` equals old_version (byte for byte) under new_key with
// a fresh nonce and labels it new_version. Rows that do not open with old_key, or whose nonce
// is not 12 bytes long, stay as they were; a failed UPDATE is ignored. Fails with
// "cipher old: {}" / "cipher new: {}" for a key of the wrong length (nothing written), or with
// the database layer's error, in which case rows rewritten before it stay rewritten.
Status reencrypt_rows_for_new_key(const DbConnection& connection, const SecureBytes& new_key,
                                  std::string_view new_version, const SecureBytes& old_key,
                                  std::string_view old_version);

}  // namespace zamlora::cache
