// Opening one stored row: the key of the row's version from the slots, else the current session
// key, and the record cipher over the row's `cipher` and `nonce`.
#pragma once

#include <string_view>

#include "cache/failure.h"
#include "cache/record_cipher.h"
#include "cache/secure_bytes.h"
#include "cache/session_key_source.h"

namespace zamlora::cache {

inline constexpr std::string_view kCipherSetupFailedPrefix = "بناء cipher: ";
inline constexpr std::string_view kDecryptFailedPrefix = "فك التشفير: ";

// The plaintext of one row. The current key is asked for on every call, also when the slots
// hold a key of the row's version, and its failure is returned unchanged. A key that is not 32
// bytes fails with "بناء cipher: {}"; a nonce that is not 12 bytes, a cipher shorter than its
// tag or a tag that does not verify fail with "فك التشفير: {}".
Result<SecureBytes> decrypt_cached_record(ByteView cipher, ByteView nonce,
                                          std::string_view key_version,
                                          const SessionKeySource& keys);

// The same with the process-wide slots and the session-key client.
Result<SecureBytes> decrypt_cached_record(ByteView cipher, ByteView nonce,
                                          std::string_view key_version);

}  // namespace zamlora::cache
