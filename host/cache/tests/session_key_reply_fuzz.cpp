// libFuzzer target for the session-key reply reader. Besides not crashing, every reply it
// accepts must read back the same when its four texts are written out again, as an object
// and as an array.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cache/session_key_reply.h"

namespace {

using zamlora::cache::deserialize_session_key_response;
using zamlora::cache::SessionKeyResponse;

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void expect_reads_back(const std::string& body, const SessionKeyResponse& expected) {
  const auto again = deserialize_session_key_response(body);
  if (!again.ok() || !(again.value() == expected)) {
    std::fprintf(stderr, "written-out reply reads differently: %s\n", body.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read =
      deserialize_session_key_response(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok()) return 0;
  const SessionKeyResponse& reply = read.value();
  const std::string values[] = {json_string(reply.key_b64), json_string(reply.key_version),
                                json_string(reply.expires_at), json_string(reply.signature)};
  // The members go out in the reverse of the array order, so the object reader has to go by key
  // and not by position.
  expect_reads_back("{\"signature\":" + values[3] + ",\"expires_at\":" + values[2] +
                        ",\"key_version\":" + values[1] + ",\"key_b64\":" + values[0] + "}",
                    reply);
  // The array form has no keys: the order key_b64, key_version, expires_at, signature is what
  // assigns the fields.
  expect_reads_back("[" + values[0] + "," + values[1] + "," + values[2] + "," + values[3] + "]",
                    reply);
  return 0;
}
