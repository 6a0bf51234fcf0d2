// Fetching, proving and storing a session key. The HMAC key lives only in a SecureBytes for
// the length of one fetch; the secret, the key and the reply are never logged or shown.
#include "cache/session_key_client.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "cache/base64_key.h"
#include "cache/build_settings.h"
#include "cache/cache_db.h"
#include "cache/key_rotation.h"
#include "cache/request_address.h"
#include "cache/rfc3339.h"
#include "cache/session_key_reply.h"
#include "cache/session_key_signature.h"
#include "net/https_exchange.h"
#include "text/utf8.h"

namespace zamlora::cache {

using net::http_exchange;
using net::HttpError;
using net::HttpOutcome;
using net::HttpRequest;
using net::HttpResponse;
using net::HttpStage;

namespace {

// {"fingerprint":"<client id>"}, the id escaped as a JSON string.
std::string request_body(std::string_view client_id) {
  // Built by hand around the escaped id: for the id a"b the loop writes a\"b between the two
  // quotes.
  std::string body = "{\"fingerprint\":\"";
  for (const char c : client_id) {
    if (c == '"' || c == '\\') body += '\\';
    body += c;
  }
  body += "\"}";
  return body;
}

}  // namespace

// Used both when the variable is unset and when its value is not valid UTF-8, so a caller sees one
// message for the two cases. The name becomes a std::string first because a string_view has no
// operator+ with a literal.
Failure missing_hmac_secret_error() {
  return Failure("المتغير " + std::string(kHmacSecretVariable) + " غير مضبوط");
}

Result<UtcInstant> parse_expires_at(std::string_view text) {
  auto parsed = parse_rfc3339(text);
  if (!parsed) return Failure("تنسيق expires_at غير صالح: " + parsed.failure().message());
  UtcInstant instant = parsed.value();
  // A leap second shows up as nanos of a full second or more, and the surplus is carried into
  // seconds. For example seconds s with nanos 1'250'000'000 becomes s + 1 with nanos 250'000'000,
  // so later comparisons see nanos below one second.
  if (instant.nanos >= 1'000'000'000) {
    instant.seconds += 1;
    instant.nanos -= 1'000'000'000;
  }
  return instant;
}

Result<KeyPair> fetch_session_key() { return fetch_session_key(session_key_slots()); }

Result<KeyPair> fetch_session_key(SessionKeySlots& slots) {
  // With no version asked for, a hit is the current key, and the fetch ends here without touching
  // the environment or the network.
  if (auto cached = slots.get(std::nullopt)) return std::move(*cached);

  SecureBytes hmac_key;
  {
    // getenv needs a null-terminated name, hence the temporary string. The value is copied into
    // hmac_key, so the pointer is not needed beyond this block.
    const char* secret = std::getenv(std::string(kHmacSecretVariable).c_str());
    if (secret == nullptr) return missing_hmac_secret_error();
    const std::string_view value(secret);
    if (!text::is_valid_utf8(value)) return missing_hmac_secret_error();
    hmac_key = SecureBytes(reinterpret_cast<const unsigned char*>(value.data()), value.size());
  }

  auto address = join_request_address(api_base_url(), kSessionKeyPath);
  if (!address) return address.failure().wrap(std::string(kKeyRequestFailedMessage));
  HttpRequest request;
  request.url = std::move(address.value());
  request.body = request_body(kms_client_id());
  request.content_type = "application/json";
  request.max_body_bytes = kMaxSessionKeyReplyBytes;
  HttpOutcome outcome = http_exchange(request);
  // Each stage gets its own outer message: a failed send is wrapped as a failed request, a failed
  // read as an unreadable reply, and a status failure keeps its description as the outermost text.
  if (auto* error = std::get_if<HttpError>(&outcome)) {
    switch (error->stage) {
      case HttpStage::kSend:
        return Failure(error->description).wrap(std::string(kKeyRequestFailedMessage));
      case HttpStage::kStatus:
        return Failure(error->description);
      case HttpStage::kRead:
        return Failure(error->description).wrap(std::string(kKeyReplyUnreadableMessage));
    }
  }
  // Every stage above returns, so a response is held here. A new stage without its own return
  // would reach this line and make std::get throw.
  HttpResponse& response = std::get<HttpResponse>(outcome);
  auto reply = deserialize_session_key_response(response.body);
  // The reply holds the key: its bytes go as soon as they are read.
  OPENSSL_cleanse(response.body.data(), response.body.size());
  if (!reply) return reply.failure().wrap(std::string(kKeyReplyUnreadableMessage));
  SessionKeyResponse& fields = reply.value();

  // The signed text contains key_b64, so it is cleansed along with the HMAC key as soon as the
  // digest exists.
  std::string text = signed_text(fields, kms_client_id());
  const std::string expected = hmac_sha256_hex(hmac_key, text);
  hmac_key.wipe();
  OPENSSL_cleanse(text.data(), text.size());
  // The proof comes before the key is decoded, stored or used for rows, so a reply with a wrong
  // signature leaves the slots as they were.
  if (!signature_matches(expected, fields.signature)) {
    return Failure(std::string(kKeySignatureFailedMessage));
  }

  auto key = decode_base64_strict(fields.key_b64);
  // Cleansing overwrites the characters but keeps the length, so key_b64 must not be read after
  // this. The signed text had to be built earlier for the same reason.
  OPENSSL_cleanse(fields.key_b64.data(), fields.key_b64.size());
  if (!key) return key.failure().wrap(std::string(kKeyBase64FailedMessage));
  auto expires_at = parse_expires_at(fields.expires_at);
  if (!expires_at) return expires_at.failure();

  // Copied before store(), since afterwards the current entry would be the new key and the rows'
  // old key could not be told from it.
  const std::optional<KeyPair> old_key = slots.copy_current();
  // The key is copied here, not moved, because the re-encryption and the return value below still
  // need it.
  slots.store(CachedSessionKey{key.value(), fields.key_version, expires_at.value()});
  // A first fetch has no old key, and a renewed key under the same version leaves the rows
  // readable by version, so both skip the re-encryption.
  if (old_key && old_key->key_version != fields.key_version) {
    // Neither a failed open nor a failed re-encryption fails the fetch.
    if (auto connection = open_cache_db()) {
      static_cast<void>(reencrypt_rows_for_new_key(
          connection.value(), key.value(), fields.key_version, old_key->key, old_key->key_version));
    }
  }
  return KeyPair{std::move(key.value()), std::move(fields.key_version)};
}

}  // namespace zamlora::cache
