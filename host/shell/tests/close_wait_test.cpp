#include "shell/close_wait.h"

#include <gtest/gtest.h>

namespace zamlora::shell {
namespace {

struct CloseCase {
  const char* what;
  int in_flight;
  std::int64_t quiet_for_us;
  std::int64_t closing_for_us;
  bool ends;
};

TEST(CloseWait, EndsOnceThePageHasSettled) {
  const CloseCase cases[] = {
      {"a call just answered", 0, 0, 0, false},
      {"quiet long enough", 0, kCloseQuietUs, kCloseQuietUs, true},
      {"chatty page, nothing in flight, past the limit", 0, 0, kCloseLimitUs, true},
      {"a slow save in flight past the limit", 1, 2'000'000, kCloseLimitUs + 1, false},
      {"a save in flight, quiet for long", 1, 10'000'000, 10'000'000, false},
      {"a command that never ends", 2, kCloseHardLimitUs, kCloseHardLimitUs, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(close_may_end(c.in_flight, c.quiet_for_us, c.closing_for_us), c.ends) << c.what;
  }
}

}  // namespace
}  // namespace zamlora::shell
