// Shared pieces of the cache tests: direct SQLite access for setting up and inspecting database
// files.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cache/sqlite_handles.h"

namespace zamlora::cache::testing {

using Bytes = std::vector<unsigned char>;

// A plain connection of the test's own, outside the code under test.
DbConnection open_raw(const std::filesystem::path& file);

// Runs SQL (several statements allowed); fails the test when it does not succeed.
void run_sql(sqlite3* db, const std::string& sql);

// One value as stored: its storage class and content.
struct Stored {
  int type = SQLITE_NULL;
  std::int64_t integer = 0;
  Bytes bytes;
  bool operator==(const Stored&) const = default;
};

Stored blob(Bytes bytes);
Stored text(const std::string& value);
Stored null_value();

// Binds a stored value to a statement parameter, keeping its column type.
void bind_stored(sqlite3_stmt* stmt, int index, const Stored& value);

struct StoredRow {
  std::int64_t id = 0;
  Stored endpoint;
  Stored cipher;
  Stored nonce;
  Stored key_version;
  Stored created_at;
  bool operator==(const StoredRow&) const = default;
};

// Inserts one row with the given values (created_at from the column default); returns its id.
std::int64_t insert_row(sqlite3* db, const std::string& endpoint, const Stored& cipher,
                        const Stored& nonce, const Stored& key_version);

// Every row of encrypted_records by ascending id.
std::vector<StoredRow> read_rows(sqlite3* db);

Bytes bytes_of(const std::string& text);
Bytes from_hex(const std::string& hex);

}  // namespace zamlora::cache::testing
