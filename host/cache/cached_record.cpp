// The JSON writer of listed records. Written by hand: the key order is part of the answer, and
// a text needs only the escapes JSON requires.
#include "cache/cached_record.h"

#include <string_view>

namespace zamlora::cache {

namespace {

void append_json_string(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0x0F];
          out += kHex[c & 0x0F];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

void serialize_cached_record(const CachedRecord& record, std::string& out) {
  out += "{\"id\":";
  out += std::to_string(record.id);
  out += ",\"endpoint\":";
  append_json_string(record.endpoint, out);
  out += ",\"payload\":";
  append_json_string(record.payload, out);
  out += ",\"created_at\":";
  append_json_string(record.created_at, out);
  out += '}';
}

std::string serialize_cached_records(const std::vector<CachedRecord>& records) {
  std::string out = "[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) out += ',';
    serialize_cached_record(records[i], out);
  }
  out += ']';
  return out;
}

}  // namespace zamlora::cache
