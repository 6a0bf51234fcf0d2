// Owning handles on an SQLite connection and statement, and the few statement helpers the
// cache shares. Every failure carries the database's own message.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string_view>

#include "cache/failure.h"

namespace zamlora::cache {

// One open database connection; closes it when destroyed. Movable, not copyable. It has no
// per-connection mutex, so it stays on the thread that opened it.
class DbConnection {
 public:
  DbConnection() = default;
  explicit DbConnection(sqlite3* handle) : handle_(handle) {}

  [[nodiscard]] sqlite3* get() const { return handle_.get(); }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Close> handle_;
};

// One prepared statement; finalized when destroyed.
class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}

  [[nodiscard]] sqlite3_stmt* get() const { return handle_.get(); }
  void reset() { handle_.reset(); }

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
  };
  std::unique_ptr<sqlite3_stmt, Finalize> handle_;
};

// The connection's latest error as a failure of its own text.
Failure db_failure(sqlite3* db);

// Prepares one statement; the database's error when it cannot.
Result<Statement> prepare(sqlite3* db, std::string_view sql);

// Prepares, steps to the end and releases one statement without parameters.
Status execute(sqlite3* db, std::string_view sql);

}  // namespace zamlora::cache
