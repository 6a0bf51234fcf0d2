// Copying column values out of a statement and reading them back as the kind a column holds.
#include "cache/raw_column.h"

#include <utility>

namespace zamlora::cache {

namespace {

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
  value.type = sqlite3_column_type(stmt, column);
  if (value.type == SQLITE_INTEGER) {
    value.integer = sqlite3_column_int64(stmt, column);
  } else if (value.type == SQLITE_BLOB || value.type == SQLITE_TEXT) {
    // The pointer is fetched before the size, as SQLite asks.
    const void* data = value.type == SQLITE_BLOB ? sqlite3_column_blob(stmt, column)
                                                 : sqlite3_column_text(stmt, column);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
    const auto* first = static_cast<const unsigned char*>(data);
    if (first != nullptr) value.bytes.assign(first, first + size);
  }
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
  if (!is_valid_utf8(value.bytes)) return Failure("Invalid UTF-8 text" + position(column));
  return std::string(value.bytes.begin(), value.bytes.end());
}

bool is_valid_utf8(const std::vector<unsigned char>& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    // The range the second byte must fall in, which rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace zamlora::cache
