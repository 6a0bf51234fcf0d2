// The session-key client: the current key from the slots while it is unexpired, else a new one
// from the product server, proven by its HMAC-SHA256 signature and stored in the slots; a new
// key version starts the re-encryption of the rows of the version it replaces.
#pragma once

#include <string_view>

#include "cache/failure.h"
#include "cache/key_slots.h"
#include "cache/secure_bytes.h"
#include "cache/utc_instant.h"

namespace zamlora::cache {

inline constexpr std::string_view kHmacSecretVariable = "KMS_HMAC_SECRET";
inline constexpr std::string_view kSessionKeyPath = "/api/v1/kms/session-key";

inline constexpr std::string_view kKeyRequestFailedMessage = "طلب مفتاح الجلسة";
inline constexpr std::string_view kKeyReplyUnreadableMessage = "قراءة استجابة المفتاح";
inline constexpr std::string_view kKeySignatureFailedMessage = "فشل تحقق توقيع المفتاح";
inline constexpr std::string_view kKeyBase64FailedMessage = "فك base64 للمفتاح";

// The current key and its version, as the caller's own copies. Uses the process-wide slots.
Result<KeyPair> fetch_session_key();

// The same with the slots given (the process-wide ones above).
Result<KeyPair> fetch_session_key(SessionKeySlots& slots);

// An RFC 3339 date-time with its offset, as the instant in UTC; a leap second (:60) counts as
// the first instant of the next minute. Fails with "تنسيق expires_at غير صالح: {}".
Result<UtcInstant> parse_expires_at(std::string_view text);

// "المتغير KMS_HMAC_SECRET غير مضبوط", with nothing beneath it.
Failure missing_hmac_secret_error();

}  // namespace zamlora::cache
