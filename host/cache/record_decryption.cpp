// Record decryption, step by step: slot lookup, current key, key choice, cipher set-up, open.
// Nothing is kept between calls; the key copies are wiped on every way out.
#include "cache/record_decryption.h"

#include <optional>
#include <string>
#include <utility>

namespace zamlora::cache {

Result<SecureBytes> decrypt_cached_record(ByteView cipher, ByteView nonce,
                                          std::string_view key_version,
                                          const SessionKeySource& keys) {
  // The lookup comes first: a key that the client stores below opens only later rows.
  std::optional<KeyPair> found = keys.lookup(key_version);
  Result<KeyPair> current = keys.current();
  if (!current) return current.failure();

  // The current key's version is not compared with the row's.
  const SecureBytes& chosen = found ? found->key : current.value().key;
  auto record_cipher = RecordCipher::create(chosen);
  if (!record_cipher) {
    return Failure(std::string(kCipherSetupFailedPrefix) + record_cipher.failure().message());
  }
  auto plain = record_cipher.value().open(nonce, cipher);
  if (!plain) return Failure(std::string(kDecryptFailedPrefix) + plain.failure().message());
  return std::move(plain.value());
}

Result<SecureBytes> decrypt_cached_record(ByteView cipher, ByteView nonce,
                                          std::string_view key_version) {
  return decrypt_cached_record(cipher, nonce, key_version, process_session_key_source());
}

}  // namespace zamlora::cache
