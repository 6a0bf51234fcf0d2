// Calendar arithmetic for UtcInstant and the reading of the system clock.
#include "cache/utc_instant.h"

#include <time.h>

namespace zamlora::cache {

std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  // Count from 1 March so that the leap day falls at the end of the counted year.
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t shifted_month = month > 2 ? month - 3 : month + 9;
  const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

UtcInstant utc_instant_from_civil(std::int64_t year, unsigned month, unsigned day,
                                  std::int64_t second_of_day, std::uint32_t nanos) {
  return UtcInstant{days_from_civil(year, month, day) * 86400 + second_of_day, nanos};
}

UtcInstant utc_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return UtcInstant{static_cast<std::int64_t>(now.tv_sec), static_cast<std::uint32_t>(now.tv_nsec)};
}

}  // namespace zamlora::cache
