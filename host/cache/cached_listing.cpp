// list_cached in two phases. Reading: the query's rows are copied out with their storage
// classes, every required column is checked, and the query and connection are closed.
// Decrypting: each row is opened from the values read, and its record built, in query order.
//
// The rows are read in full before any key is asked for because a decryption may fetch a key
// of a new version, whose rotation rewrites rows on a connection of its own; with the listing's
// read still open those writes could not commit, and the rows would stay under a key that has
// expired.
#include "cache/cached_listing.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cache/cache_commands.h"
#include "cache/cache_db.h"
#include "cache/raw_column.h"
#include "cache/record_decryption.h"
#include "cache/sqlite_handles.h"
#include "text/decode.h"

namespace zamlora::cache {

namespace {

constexpr ColumnName kId{0, "id"};
constexpr ColumnName kEndpoint{1, "endpoint"};
constexpr ColumnName kCipher{2, "cipher"};
constexpr ColumnName kNonce{3, "nonce"};
constexpr ColumnName kKeyVersion{4, "key_version"};
constexpr ColumnName kCreatedAt{5, "created_at"};

// One row with its required columns read as their kinds.
struct ReadRow {
  std::int64_t id = 0;
  std::string endpoint;
  std::vector<unsigned char> cipher;
  std::vector<unsigned char> nonce;
  std::string key_version;
  std::string created_at;
};

// Reads the current row's columns in the order a row is read: cipher, nonce, key_version, then
// id, endpoint and created_at; the first value of the wrong kind is the row's failure.
Result<ReadRow> read_row(sqlite3_stmt* stmt) {
  ReadRow row;
  auto cipher = blob_value(read_raw_value(stmt, kCipher.index), kCipher);
  if (!cipher) return cipher.failure();
  row.cipher = std::move(cipher.value());
  auto nonce = blob_value(read_raw_value(stmt, kNonce.index), kNonce);
  if (!nonce) return nonce.failure();
  row.nonce = std::move(nonce.value());
  // An unreadable version never fails the row: it is looked up as the empty text.
  if (auto version = text_value(read_raw_value(stmt, kKeyVersion.index), kKeyVersion)) {
    row.key_version = std::move(version.value());
  }
  auto id = integer_value(read_raw_value(stmt, kId.index), kId);
  if (!id) return id.failure();
  row.id = id.value();
  auto endpoint = text_value(read_raw_value(stmt, kEndpoint.index), kEndpoint);
  if (!endpoint) return endpoint.failure();
  row.endpoint = std::move(endpoint.value());
  auto created_at = text_value(read_raw_value(stmt, kCreatedAt.index), kCreatedAt);
  if (!created_at) return created_at.failure();
  row.created_at = std::move(created_at.value());
  return row;
}

// Advances the listing's query by one row and reads it: the row, nothing at the end of the
// rows, or the failure of the step (the database's message) or of a read.
Result<std::optional<ReadRow>> next_cached_record(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(stmt);
    return std::optional<ReadRow>();
  }
  if (rc != SQLITE_ROW) {
    Failure failed = db_failure(db);
    sqlite3_reset(stmt);
    return failed;
  }
  auto row = read_row(stmt);
  if (!row) return row.failure();
  return std::optional<ReadRow>(std::move(row.value()));
}

// Every row of the query, newest first. The statement is finalised and then the connection
// closed on every way out, before the caller decrypts anything.
Result<std::vector<ReadRow>> read_all_rows() {
  auto connection = open_cache_db();
  if (!connection) return connection.failure();
  sqlite3* db = connection.value().get();
  auto query = prepare(db, kListQuery);
  if (!query) return query.failure();

  std::vector<ReadRow> rows;
  for (;;) {
    auto next = next_cached_record(db, query.value().get());
    if (!next) return next.failure();  // the rows read so far are dropped
    if (!next.value()) break;
    rows.push_back(std::move(*next.value()));
  }
  return rows;
}

CachedRecord build_record(ReadRow&& row, const SessionKeySource& keys) {
  auto plain = decrypt_cached_record(row.cipher, row.nonce, row.key_version, keys);
  CachedRecord record;
  record.id = row.id;
  record.endpoint = std::move(row.endpoint);
  // Any failure gives the fixed payload; the error itself goes nowhere.
  record.payload = plain ? text::decode_without_bom(
                               std::string_view(reinterpret_cast<const char*>(plain.value().data()),
                                                plain.value().size()),
                               text::Encoding::kUtf8)
                         : std::string(kDecryptFailedPayload);
  record.created_at = std::move(row.created_at);
  return record;
}

}  // namespace

Result<std::vector<CachedRecord>> list_cached_records(const SessionKeySource& keys) {
  auto rows = read_all_rows();
  if (!rows) return rows.failure();
  std::vector<CachedRecord> records;
  records.reserve(rows.value().size());
  for (ReadRow& row : rows.value()) {
    records.push_back(build_record(std::move(row), keys));
    // The row's cipher and nonce go once its record is built.
    row = ReadRow{};
  }
  return records;
}

Result<std::string> list_cached() {
  auto records = list_cached_records(process_session_key_source());
  if (!records) return records.failure();
  return serialize_cached_records(records.value());
}

}  // namespace zamlora::cache
