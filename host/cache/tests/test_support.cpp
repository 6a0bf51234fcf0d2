// SQLite helpers for the cache tests.
#include "test_support.h"

#include <gtest/gtest.h>

namespace zamlora::cache::testing {

DbConnection open_raw(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Takes ownership before the result is checked, since SQLite usually hands back a handle even
  // when opening fails and that handle must be closed too. The check does not stop the test, so
  // the connection is returned either way.
  DbConnection connection(raw);
  EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(raw);
  return connection;
}

// sqlite3_exec stops at the first statement that fails; outside a transaction, the ones before it
// stay applied.
void run_sql(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "") << " in " << sql;
  // SQLite allocates the message, so it must be released with sqlite3_free, which ignores null.
  sqlite3_free(error);
}

// `integer` stays 0 for blobs and texts, as it does in column(), so that values written and read
// back compare equal.
Stored blob(Bytes bytes) { return {SQLITE_BLOB, 0, std::move(bytes)}; }
Stored text(const std::string& value) { return {SQLITE_TEXT, 0, bytes_of(value)}; }
Stored null_value() { return {}; }

void bind_stored(sqlite3_stmt* stmt, int index, const Stored& value) {
  switch (value.type) {
    case SQLITE_BLOB:
      // An empty vector may give a null data pointer, which SQLite would bind as NULL, so an empty
      // value gets a non-null pointer and length 0. SQLITE_TRANSIENT makes SQLite copy the bytes;
      // insert_row relies on that, because the temporary it binds for the endpoint is gone before
      // the statement runs.
      sqlite3_bind_blob(stmt, index,
                        value.bytes.empty() ? static_cast<const void*>("") : value.bytes.data(),
                        static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
      break;
    case SQLITE_TEXT:
      sqlite3_bind_text(
          stmt, index, value.bytes.empty() ? "" : reinterpret_cast<const char*>(value.bytes.data()),
          static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
      break;
    case SQLITE_INTEGER:
      sqlite3_bind_int64(stmt, index, value.integer);
      break;
    default:
      sqlite3_bind_null(stmt, index);
  }
}

namespace {

Stored column(sqlite3_stmt* stmt, int index) {
  Stored value;
  // The type is read before the value, because SQLite leaves it undefined once a column has been
  // converted.
  value.type = sqlite3_column_type(stmt, index);
  if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(stmt, index);
  if (value.type == SQLITE_BLOB || value.type == SQLITE_TEXT) {
    const auto* data = static_cast<const unsigned char*>(
        value.type == SQLITE_BLOB ? sqlite3_column_blob(stmt, index)
                                  : static_cast<const void*>(sqlite3_column_text(stmt, index)));
    // The bytes are copied because SQLite's pointer is valid only until the next step. A
    // zero-length blob comes back as a null pointer and leaves `bytes` empty.
    if (data != nullptr) value.bytes.assign(data, data + sqlite3_column_bytes(stmt, index));
  }
  return value;
}

}  // namespace

std::int64_t insert_row(sqlite3* db, const std::string& endpoint, const Stored& cipher,
                        const Stored& nonce, const Stored& key_version) {
  auto statement = prepare(db,
                           "INSERT INTO encrypted_records (endpoint, cipher, nonce, key_version) "
                           "VALUES (?1, ?2, ?3, ?4)");
  EXPECT_TRUE(statement.ok()) << statement.failure().message();
  // EXPECT does not end the function, so this return keeps a failed prepare from being used; -1
  // stands for no row.
  if (!statement) return -1;
  sqlite3_stmt* stmt = statement.value().get();
  bind_stored(stmt, 1, text(endpoint));
  bind_stored(stmt, 2, cipher);
  bind_stored(stmt, 3, nonce);
  bind_stored(stmt, 4, key_version);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
  return sqlite3_last_insert_rowid(db);
}

std::vector<StoredRow> read_rows(sqlite3* db) {
  std::vector<StoredRow> rows;
  auto statement = prepare(db,
                           "SELECT id, endpoint, cipher, nonce, key_version, created_at "
                           "FROM encrypted_records ORDER BY id");
  EXPECT_TRUE(statement.ok()) << statement.failure().message();
  if (!statement) return rows;
  sqlite3_stmt* stmt = statement.value().get();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Result columns count from 0, while the parameters in insert_row count from 1.
    rows.push_back({sqlite3_column_int64(stmt, 0), column(stmt, 1), column(stmt, 2),
                    column(stmt, 3), column(stmt, 4), column(stmt, 5)});
  }
  return rows;
}

Bytes bytes_of(const std::string& value) { return Bytes(value.begin(), value.end()); }

Bytes from_hex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    // Takes two digits at a time: "0a1b" gives 10 and 27. A single digit left at the end is
    // ignored, and std::stoi throws on a pair that does not start with a hex digit.
    out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

}  // namespace zamlora::cache::testing
