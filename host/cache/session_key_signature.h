// The proof of a session-key reply: HMAC-SHA256 over the signed text, in lowercase hex, and
// the comparison with the reply's signature.
#pragma once

#include <string>
#include <string_view>

#include "cache/secure_bytes.h"
#include "cache/session_key_reply.h"

namespace zamlora::cache {

// key_b64|key_version|expires_at|client_id, joined by "|" with nothing else between them.
std::string signed_text(const SessionKeyResponse& reply, std::string_view client_id);

// 64 lowercase hexadecimal characters.
std::string hmac_sha256_hex(const SecureBytes& key, std::string_view text);

// True when both have the same length and bytes; the bytes are compared in constant time.
bool signature_matches(std::string_view expected_hex, std::string_view given);

}  // namespace zamlora::cache
