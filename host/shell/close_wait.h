// When a closed window may end the program: once the page's last commands have settled. A
// command still being carried out (the emergency copy's last write on a loaded machine can
// take seconds) is waited for, so the learner's last state is not cut off; a page that never
// settles, or a command that never ends, still lets the program go.
#pragma once

#include <cstdint>

namespace zamlora::shell {

// No call or answer for this long, and none in flight: the page is done.
inline constexpr std::int64_t kCloseQuietUs = 300'000;
// With nothing in flight, never wait longer than this for the page to fall quiet.
inline constexpr std::int64_t kCloseLimitUs = 3'000'000;
// With a command still in flight, wait for it at most this long.
inline constexpr std::int64_t kCloseHardLimitUs = 30'000'000;

// calls_in_flight: commands the page started that have not answered; quiet_for_us: time since
// the last call or answer; closing_for_us: time since the close began.
constexpr bool close_may_end(int calls_in_flight, std::int64_t quiet_for_us,
                             std::int64_t closing_for_us) {
  if (closing_for_us >= kCloseHardLimitUs) return true;
  if (calls_in_flight > 0) return false;
  return quiet_for_us >= kCloseQuietUs || closing_for_us >= kCloseLimitUs;
}

}  // namespace zamlora::shell
