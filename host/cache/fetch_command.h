// The command fetch_and_cache: one GET of the product server, the body sealed under the
// current session key and stored as one new row.
#pragma once

#include <string>
#include <string_view>

#include "cache/failure.h"
#include "cache/key_slots.h"

namespace zamlora::cache {

inline constexpr std::string_view kFetchSucceededText = "تم الجلب والحفظ بنجاح";
inline constexpr std::string_view kHttpRequestFailedMessage = "طلب HTTP";
inline constexpr std::string_view kResponseUnreadableMessage = "قراءة الاستجابة";
inline constexpr std::string_view kStoreFailedMessage = "حفظ البيانات المشفرة";

// The success text, or the failure whose outermost message the page receives. The session key
// comes from `slots` (the command itself uses the process-wide ones).
Result<std::string> run_fetch_and_cache(std::string_view api_path, SessionKeySlots& slots);

}  // namespace zamlora::cache
