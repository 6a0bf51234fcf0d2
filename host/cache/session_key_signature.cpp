// HMAC-SHA256 through OpenSSL's one-shot HMAC, and a comparison that takes the same time
// wherever the first differing byte is.
#include "cache/session_key_signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace zamlora::cache {

std::string signed_text(const SessionKeyResponse& reply, std::string_view client_id) {
  std::string text;
  text.reserve(reply.key_b64.size() + reply.key_version.size() + reply.expires_at.size() +
               client_id.size() + 3);
  text.append(reply.key_b64).append("|").append(reply.key_version).append("|");
  text.append(reply.expires_at).append("|").append(client_id);
  return text;
}

std::string hmac_sha256_hex(const SecureBytes& key, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // OpenSSL wants a non-null key pointer even for the empty key.
  static constexpr unsigned char kNoKey = 0;
  HMAC(EVP_sha256(), key.empty() ? &kNoKey : key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  OPENSSL_cleanse(digest, sizeof digest);
  return hex;
}

bool signature_matches(std::string_view expected_hex, std::string_view given) {
  if (expected_hex.size() != given.size()) return false;
  return CRYPTO_memcmp(expected_hex.data(), given.data(), given.size()) == 0;
}

}  // namespace zamlora::cache
