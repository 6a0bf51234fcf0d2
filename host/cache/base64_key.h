// Strict Base64 (RFC 4648, standard alphabet) for the session key: padding required, the
// unused bits of the last character zero, no character outside the alphabet.
#pragma once

#include <string_view>

#include "cache/failure.h"
#include "cache/secure_bytes.h"

namespace zamlora::cache {

Result<SecureBytes> decode_base64_strict(std::string_view text);

}  // namespace zamlora::cache
