// Reading of the product server's session-key reply: a JSON object with the four text fields
// below (in any order, each exactly once, other members skipped) or an array of the four texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cache/failure.h"

namespace zamlora::cache {

struct SessionKeyResponse {
  std::string key_b64;
  std::string key_version;
  std::string expires_at;
  std::string signature;

  friend bool operator==(const SessionKeyResponse&, const SessionKeyResponse&) = default;
};

// A reply body longer than this fails; the HTTP client may stop receiving once it is passed.
inline constexpr std::size_t kMaxSessionKeyReplyBytes = 64 * 1024;

// Reads the complete reply body. The failure describes the broken rule and its byte offset.
Result<SessionKeyResponse> deserialize_session_key_response(std::string_view body);

}  // namespace zamlora::cache
