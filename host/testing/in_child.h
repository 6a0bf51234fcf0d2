// Cases that set process-wide state (the data folder cell, the environment it was read from)
// run in a child process of their own. A failed CHILD_CHECK prints the condition to stderr and
// makes the child exit non-zero, which fails the case.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#define CHILD_CHECK(condition)                                \
  do {                                                        \
    if (!(condition)) {                                       \
      std::fprintf(stderr, "check failed: %s\n", #condition); \
      return 1;                                               \
    }                                                         \
  } while (false)

namespace zamlora::test {

// Runs body in a child process; the case passes when it returns 0.
inline void expect_in_child(const std::function<int()>& body) {
  EXPECT_EXIT(std::_Exit(body()), ::testing::ExitedWithCode(0), "");
}

}  // namespace zamlora::test
