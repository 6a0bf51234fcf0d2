// RFC 3339 reading into UTC instants, and the calendar arithmetic beneath it.
#include "cache/rfc3339.h"

#include <gtest/gtest.h>
#include <time.h>

#include <optional>
#include <string>

namespace zamlora::cache {
namespace {

struct Case {
  const char* text;
  std::optional<UtcInstant> expected;  // empty: the text must be refused
};

// Last second with a four-digit year, used to show that an offset may carry an instant past it.
constexpr std::int64_t kYear9999End = 253402300799;  // 9999-12-31T23:59:59Z

// Offsets are subtracted: 00:00 on the 16th at +03:00 is 21:00 UTC on the 15th, and 19:30 at
// -01:30 is 21:00 too. Digits after the ninth are cut, not rounded, so .1234567899 gives
// 123456789. Nanoseconds count forward even before 1970: 23:59:59.9 is second -1 plus 900,000,000.
// Second 60 is kept as second 59 with a billion nanoseconds added, so 60.25 gives 1,250,000,000.
const Case kCases[] = {
    {"1970-01-01T00:00:00Z", UtcInstant{0, 0}},
    {"1970-01-01t00:00:00z", UtcInstant{0, 0}},
    {"2026-12-15T21:00:00.5Z", UtcInstant{1797368400, 500'000'000}},
    {"2026-12-15T21:00:00.000000001Z", UtcInstant{1797368400, 1}},
    {"2026-12-15T21:00:00.1234567899Z", UtcInstant{1797368400, 123'456'789}},
    {"2026-12-16T00:00:00+03:00", UtcInstant{1797368400, 0}},
    {"2026-12-15T19:30:00-01:30", UtcInstant{1797368400, 0}},
    {"2026-12-15T21:00:00+00:00", UtcInstant{1797368400, 0}},
    {"2026-12-15T21:00:00-00:00", UtcInstant{1797368400, 0}},
    {"9999-12-31T23:59:59.999999999Z", UtcInstant{kYear9999End, 999'999'999}},
    {"9999-12-31T23:59:59-01:00", UtcInstant{kYear9999End + 3600, 0}},
    {"0000-01-01T00:00:00Z", UtcInstant{-62167219200, 0}},
    {"0000-01-01T00:00:00+01:00", UtcInstant{-62167219200 - 3600, 0}},
    {"1969-12-31T23:59:59.9Z", UtcInstant{-1, 900'000'000}},
    {"2000-02-29T00:00:00Z", UtcInstant{951782400, 0}},
    {"2024-02-29T12:00:00Z", UtcInstant{1709208000, 0}},
    {"2016-12-31T23:59:60Z", UtcInstant{1483228799, 1'000'000'000}},
    {"2016-12-31T23:59:60.25Z", UtcInstant{1483228799, 1'250'000'000}},
    {"", std::nullopt},
    {"2026-12-15T21:00:00", std::nullopt},
    {"2026-12-15T21:00:00.5", std::nullopt},
    {"2026-12-15 21:00:00Z", std::nullopt},
    {"2026-12-15", std::nullopt},
    {"2026-12-15T21:00Z", std::nullopt},
    {"2026-12-15T21:00:00.Z", std::nullopt},
    {"2026-12-15T21:00:00,5Z", std::nullopt},
    {" 2026-12-15T21:00:00Z", std::nullopt},
    {"2026-12-15T21:00:00Z ", std::nullopt},
    {"2026-12-15T21:00:00Z\n", std::nullopt},
    {"2026-12-15T21:00:00+0300", std::nullopt},
    {"2026-12-15T21:00:00+03", std::nullopt},
    {"2026-12-15T21:00:00+24:00", std::nullopt},
    {"2026-12-15T21:00:00+03:60", std::nullopt},
    {"2026-12-15T21:00:00+03:00:00", std::nullopt},
    {"2026-13-01T00:00:00Z", std::nullopt},
    {"2026-00-01T00:00:00Z", std::nullopt},
    {"2026-12-00T00:00:00Z", std::nullopt},
    {"2026-12-32T00:00:00Z", std::nullopt},
    {"2026-04-31T00:00:00Z", std::nullopt},
    {"2023-02-29T00:00:00Z", std::nullopt},
    {"1900-02-29T00:00:00Z", std::nullopt},
    {"2026-12-15T24:00:00Z", std::nullopt},
    {"2026-12-15T21:60:00Z", std::nullopt},
    {"2026-12-15T21:00:61Z", std::nullopt},
    {"12026-12-15T21:00:00Z", std::nullopt},
    {"226-12-15T21:00:00Z", std::nullopt},
    {"2026-1-15T21:00:00Z", std::nullopt},
    {"+2026-12-15T21:00:00Z", std::nullopt},
    {"2026-12-15T21:00:00\xD9\xA0Z", std::nullopt},
};

class Rfc3339Case : public ::testing::TestWithParam<Case> {};

TEST_P(Rfc3339Case, ReadsOrRefuses) {
  const Case& c = GetParam();
  const Result<UtcInstant> read = parse_rfc3339(c.text);
  if (!c.expected) {
    // An ASSERT, because the next line reads the failure, which exists only when the text was
    // refused. Any non-empty message will do; its wording is not fixed here.
    ASSERT_FALSE(read.ok()) << "accepted as " << read.value().seconds;
    EXPECT_FALSE(read.failure().message().empty());
    return;
  }
  ASSERT_TRUE(read.ok()) << read.failure().message();
  // Seconds and nanoseconds are compared separately, so a leap second stored as the next full
  // second would be noticed.
  EXPECT_EQ(read.value().seconds, c.expected->seconds);
  EXPECT_EQ(read.value().nanos, c.expected->nanos);
}

INSTANTIATE_TEST_SUITE_P(Table, Rfc3339Case, ::testing::ValuesIn(kCases));

// Works because a leap second keeps the seconds of 23:59:59: the three values are {1483228799,
// 999999999}, {1483228799, 1500000000} and {1483228800, 0}, which sort correctly by seconds and
// then nanoseconds.
TEST(Rfc3339, LeapSecondOrdersWithinItsMinute) {
  const UtcInstant before = parse_rfc3339("2016-12-31T23:59:59.999999999Z").value();
  const UtcInstant leap = parse_rfc3339("2016-12-31T23:59:60.5Z").value();
  const UtcInstant after = parse_rfc3339("2017-01-01T00:00:00Z").value();
  EXPECT_LT(before, leap);
  EXPECT_LT(leap, after);
}

TEST(UtcInstant, CivilDaysAgreeWithTheCLibrary) {
  // A step of 3 meets leap and common years in turn, and lands on 2000, a leap century, and 2300,
  // a common one.
  for (int year = 1901; year <= 2399; year += 3) {
    for (unsigned month = 1; month <= 12; ++month) {
      // These days exist in every month, so no date is invalid, and 1 March shows whether the leap
      // day was counted.
      for (unsigned day : {1U, 15U, 28U}) {
        // Zeroing leaves the time at midnight. tm counts years from 1900 and months from 0, hence
        // the subtractions below.
        tm parts{};
        parts.tm_year = year - 1900;
        parts.tm_mon = static_cast<int>(month) - 1;
        parts.tm_mday = static_cast<int>(day);
        // timegm reads the fields as UTC, so the machine's time zone has no influence; 86400 turns
        // days into seconds.
        ASSERT_EQ(days_from_civil(year, month, day) * 86400,
                  static_cast<std::int64_t>(timegm(&parts)))
            << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(UtcInstant, OrdersByDateThenSecondThenNanosecond) {
  EXPECT_LT((UtcInstant{5, 999'999'999}), (UtcInstant{6, 0}));
  // {-1, 999999999} is one nanosecond before the epoch, so negative seconds need no special case
  // in the ordering.
  EXPECT_LT((UtcInstant{-1, 999'999'999}), (UtcInstant{0, 0}));
  EXPECT_LT((UtcInstant{6, 0}), (UtcInstant{6, 1}));
  EXPECT_FALSE((UtcInstant{6, 1}) < (UtcInstant{6, 1}));
}

// Reads the machine's real clock, so it needs a host whose date is set.
TEST(UtcInstant, NowIsAfter2020) { EXPECT_GT(utc_now(), utc_instant_from_civil(2020, 1, 1, 0)); }

}  // namespace
}  // namespace zamlora::cache
