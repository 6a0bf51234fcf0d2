// A strict reader of RFC 3339 date-times with offset.
#include "cache/rfc3339.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zamlora::cache {
namespace {

// parse_rfc3339 reads the text once from left to right through a Cursor, so the order of its steps
// is the grammar itself. Each field is range-checked as soon as it is read, and the day comes
// after year and month because its limit depends on both. A missing or unexpected character is
// reported with its position, a value out of range without one. The checked fields end as a date,
// a second of the day shifted by the offset, and nanoseconds.
bool is_leap_year(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be within 1 to 12, or the table index falls outside kDays. February has
// 29 days in 2000 and 28 in 1900.
unsigned days_in_month(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// Holds a view, so the text must outlive the cursor. A read that fails leaves the position where
// it was.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // A fixed count of ASCII digits as a number.
  std::optional<unsigned> digits(std::size_t count) {
    // pos_ never passes the end of the text, so this subtraction cannot wrap.
    if (text_.size() - pos_ < count) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Advancing only after the whole field has matched makes a fault point at the field's start:
    // 2024-1x is reported at character 6, not 7.
    pos_ += count;
    return value;
  }

  bool take(char expected) {
    if (pos_ < text_.size() && text_[pos_] == expected) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool take_either(char upper, char lower) { return take(upper) || take(lower); }

  [[nodiscard]] bool at_digit() const {
    return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
  }
  [[nodiscard]] bool at_end() const { return pos_ == text_.size(); }
  [[nodiscard]] std::size_t position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

Failure fault(const std::string& what, const Cursor& at) {
  return Failure(what + " at character " + std::to_string(at.position() + 1));
}

}  // namespace

Result<UtcInstant> parse_rfc3339(std::string_view text) {
  Cursor in(text);

  const auto year = in.digits(4);
  if (!year) return fault("expected a four-digit year", in);
  if (!in.take('-')) return fault("expected '-' after the year", in);
  const auto month = in.digits(2);
  if (!month) return fault("expected a two-digit month", in);
  if (*month < 1 || *month > 12) return Failure("month out of range");
  if (!in.take('-')) return fault("expected '-' after the month", in);
  const auto day = in.digits(2);
  if (!day) return fault("expected a two-digit day", in);
  if (*day < 1 || *day > days_in_month(*year, *month)) return Failure("day out of range");

  if (!in.take_either('T', 't')) return fault("expected 'T' between date and time", in);

  const auto hour = in.digits(2);
  if (!hour) return fault("expected a two-digit hour", in);
  if (*hour > 23) return Failure("hour out of range");
  if (!in.take(':')) return fault("expected ':' after the hour", in);
  const auto minute = in.digits(2);
  if (!minute) return fault("expected two-digit minutes", in);
  if (*minute > 59) return Failure("minute out of range");
  if (!in.take(':')) return fault("expected ':' after the minutes", in);
  const auto second = in.digits(2);
  if (!second) return fault("expected two-digit seconds", in);
  // 60 is accepted in any minute, not just the last one of a day.
  if (*second > 60) return Failure("second out of range");

  std::uint32_t nanos = 0;
  if (in.take('.')) {
    if (!in.at_digit()) return fault("expected a digit after '.'", in);
    // The first digit counts hundreds of millions of nanoseconds, so .25 gives 200,000,000 +
    // 50,000,000. After the ninth digit scale is 0, which lets longer fractions pass without
    // overflow.
    std::uint32_t scale = 100'000'000;
    while (in.at_digit()) {
      const unsigned digit = *in.digits(1);
      nanos += digit * scale;
      scale /= 10;  // digits past the ninth add nothing
    }
  }

  // Subtracting the offset can leave the day: 00:30 at +01:00 gives 1800 - 3600 = -1800, and that
  // negative second is passed on with the local date.
  std::int64_t offset_seconds = 0;
  if (!in.take_either('Z', 'z')) {
    int sign = 0;
    if (in.take('+')) {
      sign = 1;
    } else if (in.take('-')) {
      sign = -1;
    } else {
      return fault("expected 'Z' or a numeric offset", in);
    }
    const auto offset_hour = in.digits(2);
    if (!offset_hour) return fault("expected two-digit offset hours", in);
    if (*offset_hour > 23) return Failure("offset hour out of range");
    if (!in.take(':')) return fault("expected ':' in the offset", in);
    const auto offset_minute = in.digits(2);
    if (!offset_minute) return fault("expected two-digit offset minutes", in);
    if (*offset_minute > 59) return Failure("offset minute out of range");
    // The cast makes the product signed; multiplying the unsigned sum by -1 would wrap. An offset
    // of -08:00 becomes -28800.
    offset_seconds = sign * static_cast<std::int64_t>(*offset_hour * 3600 + *offset_minute * 60);
  }
  if (!in.at_end()) return fault("unexpected text after the date-time", in);

  // A leap second stays within its minute (see UtcInstant::nanos).
  std::int64_t second_of_day = *hour * 3600 + *minute * 60 + *second;
  // 23:59:60.5 becomes second 86399 with 1,500,000,000 nanoseconds, which still fits the 32-bit
  // field.
  if (*second == 60) {
    second_of_day -= 1;
    nanos += 1'000'000'000;
  }
  // Local time minus its offset is UTC.
  return utc_instant_from_civil(*year, *month, *day, second_of_day - offset_seconds, nanos);
}

}  // namespace zamlora::cache
