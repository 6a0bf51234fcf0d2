// AES-256-GCM through OpenSSL's EVP interface. Keys and plaintexts sit in SecureBytes, and the
// cipher context is freed (which clears its key schedule) after every operation.
#include "cache/record_cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

namespace zamlora::cache {

// Declared for tests in record_cipher_testing.h; production seals draw their own nonce.
Result<SealedRecord> seal_with_given_nonce(const SecureBytes& key, ByteView nonce,
                                           ByteView payload);

namespace {

// GCM's limit on one message: 2^39 - 256 bits.
constexpr std::uint64_t kMaxPayloadSize = (std::uint64_t{1} << 36) - 32;
// EVP updates take an int length, so long payloads go through in pieces.
constexpr std::size_t kUpdateChunk = std::size_t{1} << 30;

struct FreeContext {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, FreeContext>;

std::string openssl_error_text(const char* what) {
  std::string text(what);
  if (const unsigned long code = ERR_get_error(); code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text += ": ";
    text += buffer;
  }
  ERR_clear_error();
  return text;
}

std::string key_length_text(std::size_t size) {
  return "invalid key length " + std::to_string(size) + ", expected " +
         std::to_string(kRecordKeySize) + " bytes";
}

// Runs the encrypt or decrypt update over the whole input, writing into out.
bool update_all(EVP_CIPHER_CTX* ctx, bool encrypt, ByteView in, unsigned char* out) {
  std::size_t done = 0;
  while (done < in.size()) {
    const std::size_t piece = std::min(kUpdateChunk, in.size() - done);
    int written = 0;
    const int rc = encrypt ? EVP_EncryptUpdate(ctx, out + done, &written, in.data() + done,
                                               static_cast<int>(piece))
                           : EVP_DecryptUpdate(ctx, out + done, &written, in.data() + done,
                                               static_cast<int>(piece));
    if (rc != 1 || static_cast<std::size_t>(written) != piece) return false;
    done += piece;
  }
  return true;
}

}  // namespace

Result<RecordCipher> RecordCipher::create(const SecureBytes& key) {
  if (key.size() != kRecordKeySize) return Failure(key_length_text(key.size()));
  return RecordCipher(key);
}

Result<SealedRecord> RecordCipher::seal(ByteView payload) const {
  std::vector<unsigned char> nonce(kRecordNonceSize);
  if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
    return Failure(openssl_error_text("random source failed"));
  }
  return seal_with_given_nonce(key_, nonce, payload);
}

Result<SealedRecord> seal_with_given_nonce(const SecureBytes& key, ByteView nonce,
                                           ByteView payload) {
  if (key.size() != kRecordKeySize) return Failure(key_length_text(key.size()));
  if (nonce.size() != kRecordNonceSize) return Failure("invalid nonce length");
  if (payload.size() > kMaxPayloadSize) return Failure("payload too long for AES-256-GCM");

  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Failure(openssl_error_text("cipher context"));
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1) {
    return Failure(openssl_error_text("encryption set-up failed"));
  }

  SealedRecord sealed;
  sealed.nonce.assign(nonce.begin(), nonce.end());
  sealed.cipher.resize(payload.size() + kRecordTagSize);
  // GCM writes nothing at the end; the buffer only keeps the call off a null pointer.
  unsigned char final_block[kRecordTagSize];
  int final_written = 0;
  if (!update_all(ctx.get(), true, payload, sealed.cipher.data()) ||
      EVP_EncryptFinal_ex(ctx.get(), final_block, &final_written) != 1 || final_written != 0 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kRecordTagSize),
                          sealed.cipher.data() + payload.size()) != 1) {
    return Failure(openssl_error_text("encryption failed"));
  }
  return sealed;
}

Result<SecureBytes> RecordCipher::open(ByteView nonce, ByteView cipher) const {
  const Failure failed(kDecryptFailedText);
  if (nonce.size() != kRecordNonceSize || cipher.size() < kRecordTagSize) return failed;
  const ByteView body = cipher.first(cipher.size() - kRecordTagSize);
  // OpenSSL only reads the expected tag; the copy keeps the caller's bytes untouched.
  unsigned char tag[kRecordTagSize];
  std::copy(cipher.end() - kRecordTagSize, cipher.end(), tag);

  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce.data()) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kRecordTagSize), tag) !=
          1) {
    ERR_clear_error();
    return failed;
  }
  // The plaintext is written before the tag is checked, so it leaves only after the check;
  // on a mismatch SecureBytes wipes it.
  SecureBytes plain;
  plain.resize(body.size());
  unsigned char final_block[kRecordTagSize];
  int final_written = 0;
  if (!update_all(ctx.get(), false, body, plain.data()) ||
      EVP_DecryptFinal_ex(ctx.get(), final_block, &final_written) != 1 || final_written != 0) {
    ERR_clear_error();
    return failed;
  }
  return plain;
}

}  // namespace zamlora::cache
