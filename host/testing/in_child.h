// Cases that set process-wide state (the data folder cell, the environment it was read from,
// resource limits, a namespace) or that end their process part-way run in a child process of
// their own. The child's end is always checked: a case whose child never reached the point it
// was meant to reach fails rather than passes on what the child left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#define CHILD_CHECK(condition)                                \
  do {                                                        \
    if (!(condition)) {                                       \
      std::fprintf(stderr, "check failed: %s\n", #condition); \
      return 1;                                               \
    }                                                         \
  } while (false)

namespace zamlora::test {

// A crash point's hook ends the child with this code: "killed there", told apart from a child
// that returned, failed or died otherwise.
inline constexpr int kCrashPointCode = 42;

// How a child ended and what it reported.
struct ChildEnd {
  int status = -1;     // waitpid's status; -1 when no child ran
  std::string report;  // what the body returned, or "" when it never returned
  bool exited_with(int code) const;
  bool returned() const { return exited_with(0); }
};
std::ostream& operator<<(std::ostream& out, const ChildEnd& end);

// Runs body in a forked child, which sends back what body returns and exits with 0. A body
// may end the child itself (a crash point's hook, `_exit(kCrashPointCode)`).
ChildEnd run_in_child(const std::function<std::string()>& body);

// Runs body in a child; the case passes when body returns 0.
void expect_in_child(const std::function<int()>& body);

// Runs step in a child, handing it a crash point's hook; succeeds when the child died at that
// point, and fails with how it ended when it did not get there.
testing::AssertionResult dies_at_crash_point(
    const std::function<void(const std::function<void()>& crash)>& step);

}  // namespace zamlora::test
