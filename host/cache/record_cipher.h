// The record cipher: AES-256-GCM with a 12-byte nonce, a 16-byte tag appended to the
// ciphertext and no associated data. Fills and reads a row's `cipher` and `nonce` columns.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "cache/failure.h"
#include "cache/secure_bytes.h"

namespace zamlora::cache {

inline constexpr std::size_t kRecordKeySize = 32;
inline constexpr std::size_t kRecordNonceSize = 12;
inline constexpr std::size_t kRecordTagSize = 16;

using ByteView = std::span<const unsigned char>;

// The two column values of one sealed payload.
struct SealedRecord {
  std::vector<unsigned char> nonce;   // 12 bytes from the OS random source
  std::vector<unsigned char> cipher;  // ciphertext followed by the tag
};

// A cipher set up with one key. Each seal draws a fresh nonce; none is ever derived.
class RecordCipher {
 public:
  // Fails with the cipher's own description when the key is not exactly 32 bytes long.
  static Result<RecordCipher> create(const SecureBytes& key);

  // Fails when the random source gives no nonce or the payload exceeds GCM's length limit.
  [[nodiscard]] Result<SealedRecord> seal(ByteView payload) const;

  // The payload, released only after the tag has verified. One failure without detail for a
  // nonce that is not 12 bytes, a cipher shorter than the tag, or a tag that does not match.
  [[nodiscard]] Result<SecureBytes> open(ByteView nonce, ByteView cipher) const;

 private:
  explicit RecordCipher(SecureBytes key) : key_(std::move(key)) {}
  SecureBytes key_;
};

// The cipher's texts, for callers that fill them into their own messages.
inline constexpr const char* kDecryptFailedText = "aead decryption failed";

}  // namespace zamlora::cache
