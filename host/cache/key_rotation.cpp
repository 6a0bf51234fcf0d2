// Key rotation. The selected rows are read into memory and the query finished before the first
// UPDATE, so the rewrites never run beside an open read on this connection; the rows are then
// checked and rewritten one by one, each UPDATE committing by itself.
#include "cache/key_rotation.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cache/raw_column.h"
#include "cache/record_cipher.h"

namespace zamlora::cache {

namespace {

constexpr std::string_view kSelectRows =
    "SELECT id, cipher, nonce FROM encrypted_records WHERE key_version = ?1";
constexpr std::string_view kRewriteRow =
    "UPDATE encrypted_records SET cipher=?1, nonce=?2, key_version=?3 WHERE id=?4";

struct RawRow {
  RawValue id;
  RawValue cipher;
  RawValue nonce;
};

// A null pointer would bind SQL NULL; an empty version must bind ''.
const char* text_data(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

constexpr int kIdColumn = 0;
constexpr int kCipherColumn = 1;
constexpr int kNonceColumn = 2;

// Rewrites one row; its outcome is not looked at, so nothing is returned.
void rewrite_row(sqlite3* db, std::int64_t id, const SealedRecord& sealed,
                 std::string_view new_version) {
  auto update = prepare(db, kRewriteRow);
  if (!update) return;
  sqlite3_stmt* stmt = update.value().get();
  sqlite3_bind_blob(stmt, 1, sealed.cipher.data(), static_cast<int>(sealed.cipher.size()),
                    SQLITE_STATIC);
  sqlite3_bind_blob(stmt, 2, sealed.nonce.data(), static_cast<int>(sealed.nonce.size()),
                    SQLITE_STATIC);
  sqlite3_bind_text(stmt, 3, text_data(new_version), static_cast<int>(new_version.size()),
                    SQLITE_STATIC);
  sqlite3_bind_int64(stmt, 4, id);
  sqlite3_step(stmt);
}

}  // namespace

Status reencrypt_rows_for_new_key(const DbConnection& connection, const SecureBytes& new_key,
                                  std::string_view new_version, const SecureBytes& old_key,
                                  std::string_view old_version) {
  sqlite3* db = connection.get();
  auto query = prepare(db, kSelectRows);
  if (!query) return query.failure();
  if (sqlite3_bind_text(query.value().get(), 1, text_data(old_version),
                        static_cast<int>(old_version.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    return db_failure(db);
  }

  // The old key is tested first, so two bad keys report the old one.
  auto old_cipher = RecordCipher::create(old_key);
  if (!old_cipher) return Failure("cipher old: " + old_cipher.failure().message());
  auto new_cipher = RecordCipher::create(new_key);
  if (!new_cipher) return Failure("cipher new: " + new_cipher.failure().message());

  std::vector<RawRow> rows;
  for (;;) {
    const int rc = sqlite3_step(query.value().get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return db_failure(db);
    sqlite3_stmt* stmt = query.value().get();
    rows.push_back({read_raw_value(stmt, kIdColumn), read_raw_value(stmt, kCipherColumn),
                    read_raw_value(stmt, kNonceColumn)});
  }
  query.value().reset();

  for (const RawRow& row : rows) {
    if (row.id.type != SQLITE_INTEGER) return wrong_column_type(row.id, {kIdColumn, "id"});
    if (row.cipher.type != SQLITE_BLOB) {
      return wrong_column_type(row.cipher, {kCipherColumn, "cipher"});
    }
    if (row.nonce.type != SQLITE_BLOB) return wrong_column_type(row.nonce, {kNonceColumn, "nonce"});
    if (row.nonce.bytes.size() != kRecordNonceSize) continue;

    auto plain = old_cipher.value().open(row.nonce.bytes, row.cipher.bytes);
    if (!plain) continue;
    auto sealed = new_cipher.value().seal(ByteView(plain.value().data(), plain.value().size()));
    if (!sealed) continue;
    rewrite_row(db, row.id.integer, sealed.value(), new_version);
  }
  return success();
}

}  // namespace zamlora::cache
