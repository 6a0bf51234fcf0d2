// Tests only: sealing under a nonce the test chooses, to check the cipher against published
// AES-256-GCM vectors. Production code seals only through RecordCipher::seal.
#pragma once

#ifndef ZAMLORA_CACHE_TESTING
#error "record_cipher_testing.h is for tests only"
#endif

#include "cache/record_cipher.h"

namespace zamlora::cache {

// The key must be 32 bytes and the nonce 12; otherwise the seal fails.
Result<SealedRecord> seal_with_given_nonce(const SecureBytes& key, ByteView nonce,
                                           ByteView payload);

}  // namespace zamlora::cache
