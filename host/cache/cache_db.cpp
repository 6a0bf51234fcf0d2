// Opening the cache database: path, connection settings, table creation and the migration
// that adds `key_version` to tables made before the column existed.
#include "cache/cache_db.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "data_dir/app_data_dir.h"
#include "text/utf8.h"

namespace zamlora::cache {

using data_dir::app_data_dir;

namespace {

constexpr int kOpenFlags =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
static_assert(kOpenFlags == 0x8046);
constexpr int kBusyTimeoutMs = 5000;

constexpr std::string_view kColumnQuery = "PRAGMA table_info(encrypted_records)";
constexpr std::string_view kAddKeyVersion =
    "ALTER TABLE encrypted_records ADD COLUMN key_version TEXT DEFAULT ''";
constexpr std::string_view kKeyVersionColumn = "key_version";
// The path as SQLite takes it: UTF-8 text without NUL characters.
Result<std::string> database_path_text(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.find('\0') != std::string::npos) return Failure("path contains a NUL character");
  if (!text::is_valid_utf8(text)) return Failure("path is not valid UTF-8");
  return text;
}

Result<DbConnection> connect(const std::string& path) {
  // SQLite would create the file readable by all; an empty file is an empty database.
  if (!path.starts_with("file:")) {
    const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0) ::close(created);
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, kOpenFlags, nullptr);
  // SQLite may hand back a handle even when the open failed; it is closed either way.
  DbConnection connection(raw);
  if (rc != SQLITE_OK) return db_failure(raw).wrap(std::string(kOpenFailedMessage));
  sqlite3_extended_result_codes(raw, 1);
  if (sqlite3_busy_timeout(raw, kBusyTimeoutMs) != SQLITE_OK) {
    return db_failure(raw).wrap(std::string(kOpenFailedMessage));
  }
  return connection;
}

// Whether the table has a column spelt exactly `key_version`. Unreadable rows are skipped and
// a failed step ends the scan, as if the rows had run out.
Result<bool> has_key_version_column(sqlite3* db) {
  auto query = prepare(db, kColumnQuery);
  if (!query) return query.failure();
  sqlite3_stmt* stmt = query.value().get();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT) continue;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1));
    if (name != nullptr && std::string_view(name, size) == kKeyVersionColumn) return true;
  }
  return false;
}

}  // namespace

Result<DbConnection> open_cache_db_in(const std::filesystem::path& base_folder) {
  auto path = database_path_text(base_folder / kCacheDbFileName);
  if (!path) return path.failure().wrap(std::string(kOpenFailedMessage));

  auto connection = connect(path.value());
  if (!connection) return connection.failure();
  sqlite3* db = connection.value().get();

  if (auto created = execute(db, kCreateTableSql); !created) {
    return created.failure().wrap(std::string(kCreateTableFailedMessage));
  }
  // The column query's statement is released inside the scan, before the ALTER runs.
  auto found = has_key_version_column(db);
  if (!found) return found.failure();
  if (!found.value()) {
    // A failure here is dropped: later statements naming the column fail in their own steps.
    (void)execute(db, kAddKeyVersion);
  }
  return connection;
}

Result<DbConnection> open_cache_db() {
  const data_dir::AppDataDir stored = app_data_dir();
  const auto* folder = std::get_if<std::filesystem::path>(&stored);
  return open_cache_db_in(folder != nullptr ? *folder : std::filesystem::path("."));
}

}  // namespace zamlora::cache
