// Reading of RFC 3339 date-times with an offset ("Z" or ±hh:mm) into the same instant in UTC.
#pragma once

#include <string_view>

#include "cache/failure.h"
#include "cache/utc_instant.h"

namespace zamlora::cache {

// Reads exactly one RFC 3339 date-time: yyyy-mm-ddThh:mm:ss[.fraction](Z|±hh:mm), "T" and "Z"
// in either case, any number of fraction digits (kept to the nanosecond, later digits dropped),
// second 60 for a leap second. Nothing may stand before or after it. On failure the message is
// a short description of the fault.
Result<UtcInstant> parse_rfc3339(std::string_view text);

}  // namespace zamlora::cache
