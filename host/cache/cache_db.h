// The cache database: where its file lives and the one routine that opens it, creating or
// migrating the table `encrypted_records` on every open.
#pragma once

#include <filesystem>
#include <string_view>

#include "cache/failure.h"
#include "cache/sqlite_handles.h"

namespace zamlora::cache {

inline constexpr std::string_view kCacheDbFileName = "encrypted_cache.db";

// Kept byte for byte: SQLite stores this text (less IF NOT EXISTS) in every file's schema.
inline constexpr std::string_view kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS encrypted_records (\n"
    "            id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "            endpoint TEXT NOT NULL,\n"
    "            cipher BLOB NOT NULL,\n"
    "            nonce BLOB NOT NULL,\n"
    "            key_version TEXT DEFAULT '',\n"
    "            created_at TEXT DEFAULT (datetime('now'))\n"
    "        )";

inline constexpr std::string_view kOpenFailedMessage = "فتح قاعدة البيانات";
inline constexpr std::string_view kCreateTableFailedMessage = "تهيئة الجدول";

// Opens the database in the application data folder, or in the current folder while that
// was never set. The caller owns the connection; on failure none is left open.
Result<DbConnection> open_cache_db();

// The same open with the base folder given; open_cache_db passes the stored one. No folder is
// created: a missing one fails the open.
Result<DbConnection> open_cache_db_in(const std::filesystem::path& base_folder);

}  // namespace zamlora::cache
