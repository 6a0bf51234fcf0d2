// Copying column values out of a statement and reading them back as the kind a column holds.
#include "cache/raw_column.h"

#include <utility>

#include "text/utf8.h"

namespace zamlora::cache {

namespace {

// A column value passes through here in two stages. read_raw_value copies it into a RawValue that
// no longer depends on the statement, and the typed readers later compare the copied storage class
// with the one they accept. Nothing is converted on the way, so a number stored as TEXT is refused
// by integer_value.
const char* type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    case SQLITE_BLOB:
      return "Blob";
    default:
      return "Null";
  }
}

std::string position(ColumnName column) {
  return " at index: " + std::to_string(column.index) + ", name: " + column.name;
}

}  // namespace

RawValue read_raw_value(sqlite3_stmt* stmt, int column) {
  RawValue value;
  // The type is read before the value, because SQLite leaves the reported type undefined once a
  // column read has converted the value.
  value.type = sqlite3_column_type(stmt, column);
  if (value.type == SQLITE_INTEGER) {
    value.integer = sqlite3_column_int64(stmt, column);
  } else if (value.type == SQLITE_BLOB || value.type == SQLITE_TEXT) {
    // The pointer is fetched before the size, as SQLite asks.
    const void* data = value.type == SQLITE_BLOB ? sqlite3_column_blob(stmt, column)
                                                 : sqlite3_column_text(stmt, column);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
    const auto* first = static_cast<const unsigned char*>(data);
    // SQLite gives a null pointer for a zero-length BLOB; bytes then stays empty while type still
    // says BLOB, so blob_value returns an empty vector and not a failure.
    if (first != nullptr) value.bytes.assign(first, first + size);
  }
  // A REAL or NULL leaves here with its type alone, which is all wrong_column_type needs.
  return value;
}

Failure wrong_column_type(const RawValue& value, ColumnName column) {
  return Failure(std::string("Invalid column type ") + type_name(value.type) + position(column));
}

Result<std::int64_t> integer_value(const RawValue& value, ColumnName column) {
  if (value.type != SQLITE_INTEGER) return wrong_column_type(value, column);
  return value.integer;
}

Result<std::vector<unsigned char>> blob_value(RawValue&& value, ColumnName column) {
  if (value.type != SQLITE_BLOB) return wrong_column_type(value, column);
  return std::move(value.bytes);
}

Result<std::string> text_value(const RawValue& value, ColumnName column) {
  if (value.type != SQLITE_TEXT) return wrong_column_type(value, column);
  std::string content(value.bytes.begin(), value.bytes.end());
  if (!text::is_valid_utf8(content)) return Failure("Invalid UTF-8 text" + position(column));
  return content;
}
}  // namespace zamlora::cache
