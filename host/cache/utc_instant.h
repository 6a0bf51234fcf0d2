// An instant in UTC as whole seconds since 1970-01-01T00:00:00Z plus nanoseconds, wide enough
// for any year an RFC 3339 text can name; and the system clock's current instant.
#pragma once

#include <compare>
#include <cstdint>

namespace zamlora::cache {

struct UtcInstant {
  // Seconds since the Unix epoch; negative before it.
  std::int64_t seconds = 0;
  // Nanoseconds within the second: below 1'000'000'000, except during a leap second
  // (second 60), which is kept as the last second of its minute plus 1'000'000'000 and more,
  // so that it still orders between that second and the next minute.
  std::uint32_t nanos = 0;

  friend auto operator<=>(const UtcInstant&, const UtcInstant&) = default;
  friend bool operator==(const UtcInstant&, const UtcInstant&) = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12, day 1-31).
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day);

// The instant at the start of a date plus a second of the day.
UtcInstant utc_instant_from_civil(std::int64_t year, unsigned month, unsigned day,
                                  std::int64_t second_of_day, std::uint32_t nanos = 0);

// The system clock's current UTC time at its full precision. Before 1970 it is simply a
// negative count of seconds, so a clock set back that far still compares like any other time.
UtcInstant utc_now();

}  // namespace zamlora::cache
