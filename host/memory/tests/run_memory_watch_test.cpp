// The run memory allowance from the machine's memory, the test hook's figure, and the watch:
// the exact limit is within it, one byte more asks for a stop once, and only the run watched.
#include "memory/run_memory_watch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zamlora::memory::kMiB;
using zamlora::memory::parse_allowance_mib;
using zamlora::memory::run_memory_allowance;
using zamlora::memory::RunMemoryWatch;

constexpr std::uint64_t kGiB = 1024 * kMiB;

TEST(RunMemoryAllowance, IsTheSmallerOfOneGibAndAQuarterOfPhysicalMemory) {
  struct Row {
    std::uint64_t physical;
    std::uint64_t allowance;
  };
  for (const Row& row : {Row{0, kGiB}, Row{2 * kGiB, 512 * kMiB}, Row{3 * kGiB, 768 * kMiB},
                         Row{4 * kGiB, kGiB}, Row{4 * kGiB + 4, kGiB}, Row{64 * kGiB, kGiB}}) {
    EXPECT_EQ(run_memory_allowance(row.physical), row.allowance) << row.physical;
  }
  EXPECT_GT(zamlora::memory::physical_memory_bytes(), 0u);
}

TEST(RunMemoryAllowance, TheTestHookTakesWholeMibOnly) {
  EXPECT_EQ(parse_allowance_mib("256"), 256 * kMiB);
  EXPECT_EQ(parse_allowance_mib("1"), kMiB);
  for (const char* refused :
       {"", "0", "-5", "+5", " 5", "5 ", "12a", "1.5", "0x10", "99999999999999999999999"}) {
    EXPECT_FALSE(parse_allowance_mib(refused).has_value()) << '"' << refused << '"';
  }
}

TEST(RunMemoryWatch, AsksOnceForTheRunThatPassedBaselinePlusAllowance) {
  RunMemoryWatch watch(100);
  EXPECT_FALSE(watch.sample(1'000'000).has_value()) << "nothing runs";
  watch.start("7", 1000);
  EXPECT_TRUE(watch.watching());
  EXPECT_FALSE(watch.sample(900).has_value());
  EXPECT_FALSE(watch.sample(1100).has_value()) << "the limit itself is within";
  EXPECT_FALSE(watch.stop_asked());
  EXPECT_EQ(watch.sample(1101), "7");
  EXPECT_FALSE(watch.watching());
  EXPECT_TRUE(watch.stop_asked());
  EXPECT_FALSE(watch.sample(5000).has_value()) << "asked once";
  watch.end("6");  // a late end of an earlier run
  EXPECT_TRUE(watch.stop_asked());
  watch.end("7");  // the page ends the stopped run
  EXPECT_FALSE(watch.watching());
  EXPECT_FALSE(watch.stop_asked());

  watch.start("8", 0);
  EXPECT_EQ(watch.sample(101), "8");
  watch.start("9", 0);  // the page never said run 8 ended
  EXPECT_FALSE(watch.stop_asked());
}

TEST(RunMemoryWatch, EndsOnlyTheRunItWatches) {
  RunMemoryWatch watch(100);
  watch.start("1", 0);
  watch.start("2", 500);  // a new run replaces the old one and its baseline
  watch.end("1");         // late end of the first run
  EXPECT_TRUE(watch.watching());
  EXPECT_FALSE(watch.sample(600).has_value());
  EXPECT_EQ(watch.sample(601), "2");

  watch.start("3", 0);
  watch.end("3");
  EXPECT_FALSE(watch.sample(1'000'000).has_value()) << "an ended run is never stopped";
}

TEST(RunMemoryWatch, AHugeBaselineDoesNotWrapTheLimit) {
  RunMemoryWatch watch(kGiB);
  const std::uint64_t most = ~std::uint64_t{0};
  watch.start("1", most - 10);
  EXPECT_FALSE(watch.sample(most).has_value());
  EXPECT_FALSE(watch.sample(0).has_value());
}

}  // namespace
