// Column values copied out of a query as SQLite stored them (storage class and bytes), so that a
// query can be finished before its rows are looked at, and the typed reads over those copies
// with the database layer's messages for a value of the wrong kind.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cache/failure.h"

namespace zamlora::cache {

// One column value as the query gave it.
struct RawValue {
  int type = SQLITE_NULL;
  std::int64_t integer = 0;
  std::vector<unsigned char> bytes;  // TEXT and BLOB values
};

// Copies the value of `column` in the statement's current row.
RawValue read_raw_value(sqlite3_stmt* stmt, int column);

// Where a value came from, for the messages below.
struct ColumnName {
  int index;
  const char* name;
};

// "Invalid column type <found> at index: <i>, name: <name>".
Failure wrong_column_type(const RawValue& value, ColumnName column);

// The value as a signed 64-bit integer; only an INTEGER is accepted.
Result<std::int64_t> integer_value(const RawValue& value, ColumnName column);

// The value's bytes; only a BLOB is accepted.
Result<std::vector<unsigned char>> blob_value(RawValue&& value, ColumnName column);

// The value as text; only TEXT in valid UTF-8 is accepted.
Result<std::string> text_value(const RawValue& value, ColumnName column);

}  // namespace zamlora::cache
