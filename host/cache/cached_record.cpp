// The JSON writer of listed records. Written by hand: the key order is part of the answer, and
// a text needs only the escapes JSON requires.
#include "cache/cached_record.h"

#include <string_view>

namespace zamlora::cache {

namespace {

// The escape of a byte that JSON does not allow raw in a string, or nullptr when it may stand.
const char* escape_of(unsigned char c) {
  static constexpr const char* kControl[0x20] = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f",
  };
  if (c < 0x20) return kControl[c];
  if (c == '"') return "\\\"";
  if (c == '\\') return "\\\\";
  return nullptr;
}

// Runs of bytes that need no escape are appended whole.
void append_json_string(std::string_view text, std::string& out) {
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* escape = escape_of(static_cast<unsigned char>(text[i]));
    if (escape == nullptr) continue;
    out.append(text, run, i - run);
    out += escape;
    run = i + 1;
  }
  out.append(text, run, text.size() - run);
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
  // One allocation for the usual case: the texts plus the keys and punctuation.
  std::size_t expected = 2;
  for (const CachedRecord& record : records) {
    expected += 64 + record.endpoint.size() + record.payload.size() + record.created_at.size();
  }
  std::string out;
  out.reserve(expected);
  out += '[';
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) out += ',';
    serialize_cached_record(records[i], out);
  }
  out += ']';
  return out;
}

}  // namespace zamlora::cache
