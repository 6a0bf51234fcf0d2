// fetch_and_cache step by step: address, GET, status, body, session key, seal, store. Each
// failing step ends the command before anything is stored.
#include "cache/fetch_command.h"

#include <openssl/crypto.h>

#include <utility>
#include <variant>

#include "cache/build_settings.h"
#include "cache/cache_commands.h"
#include "cache/cache_db.h"
#include "cache/record_cipher.h"
#include "cache/request_address.h"
#include "cache/session_key_client.h"
#include "cache/sqlite_handles.h"
#include "net/https_exchange.h"
#include "text/decode.h"

namespace zamlora::cache {

using net::http_exchange;
using net::HttpError;
using net::HttpOutcome;
using net::HttpRequest;
using net::HttpResponse;
using net::HttpStage;

namespace {

constexpr const char* kInsertSql =
    "INSERT INTO encrypted_records (endpoint, cipher, nonce, key_version) "
    "VALUES (?1, ?2, ?3, ?4)";

// SQLite wants a non-null pointer for an empty blob to store a blob rather than NULL.
const void* blob_data(const std::vector<unsigned char>& bytes) {
  static constexpr unsigned char kEmpty = 0;
  return bytes.empty() ? &kEmpty : bytes.data();
}

Status insert_row(const DbConnection& connection, std::string_view endpoint,
                  const SealedRecord& sealed, std::string_view key_version) {
  const Failure failed{std::string(kStoreFailedMessage)};
  auto statement = prepare(connection.get(), kInsertSql);
  if (!statement) return statement.failure().wrap(failed.message());
  sqlite3_stmt* stmt = statement.value().get();
  if (sqlite3_bind_text(stmt, 1, endpoint.data(), static_cast<int>(endpoint.size()),
                        SQLITE_STATIC) != SQLITE_OK ||
      sqlite3_bind_blob64(stmt, 2, blob_data(sealed.cipher), sealed.cipher.size(), SQLITE_STATIC) !=
          SQLITE_OK ||
      sqlite3_bind_blob64(stmt, 3, blob_data(sealed.nonce), sealed.nonce.size(), SQLITE_STATIC) !=
          SQLITE_OK ||
      sqlite3_bind_text(stmt, 4, key_version.data(), static_cast<int>(key_version.size()),
                        SQLITE_STATIC) != SQLITE_OK ||
      sqlite3_step(stmt) != SQLITE_DONE) {
    return db_failure(connection.get()).wrap(failed.message());
  }
  return success();
}

}  // namespace

Result<std::string> run_fetch_and_cache(std::string_view api_path, SessionKeySlots& slots) {
  const std::string endpoint(api_path);
  const Failure request_failed{std::string(kHttpRequestFailedMessage)};

  // The address must stay on the product server; anything else fails before any request.
  auto address = join_request_address(api_base_url(), api_path);
  if (!address) return address.failure().wrap(request_failed.message());

  HttpRequest request;
  request.url = std::move(address.value());
  HttpOutcome outcome = http_exchange(request);
  if (auto* error = std::get_if<HttpError>(&outcome)) {
    switch (error->stage) {
      case HttpStage::kSend:
        return Failure(error->description).wrap(request_failed.message());
      case HttpStage::kStatus:
        return Failure(error->description);
      case HttpStage::kRead:
        return Failure(error->description).wrap(std::string(kResponseUnreadableMessage));
    }
  }
  std::string body_text = [&] {
    HttpResponse response = std::get<HttpResponse>(std::move(outcome));
    return text::decode_body(response.body, response.content_type);
  }();

  auto key = fetch_session_key(slots);
  if (!key) return key.failure();

  auto cipher = RecordCipher::create(key.value().key);
  key.value().key.wipe();
  if (!cipher) return Failure("بناء cipher: " + cipher.failure().message());
  auto sealed = cipher.value().seal(
      ByteView(reinterpret_cast<const unsigned char*>(body_text.data()), body_text.size()));
  OPENSSL_cleanse(body_text.data(), body_text.size());
  if (!sealed) return Failure("تشفير البيانات: " + sealed.failure().message());

  auto connection = open_cache_db();
  if (!connection) return connection.failure();
  const Status inserted =
      insert_row(connection.value(), endpoint, sealed.value(), key.value().key_version);
  if (!inserted) return inserted.failure();
  return std::string(kFetchSucceededText);
}

Result<std::string> fetch_and_cache(const std::string& api_path) {
  return run_fetch_and_cache(api_path, session_key_slots());
}

}  // namespace zamlora::cache
