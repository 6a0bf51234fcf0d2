// Statement helpers over the SQLite C interface.
#include "cache/sqlite_handles.h"

#include <string>

namespace zamlora::cache {

Failure db_failure(sqlite3* db) {
  // Without a handle SQLite can only describe the result code, which the caller does not keep.
  return Failure(db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

Result<Statement> prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) return db_failure(db);
  return statement;
}

Status execute(sqlite3* db, std::string_view sql) {
  auto statement = prepare(db, sql);
  if (!statement) return statement.failure();
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement.value().get());
  if (rc != SQLITE_DONE) return db_failure(db);
  return success();
}

}  // namespace zamlora::cache
