// The run memory limit and its watch; no clock and no /proc here, so both are tested alone.
#include "memory/run_memory_watch.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace zamlora::memory {

// Fixes a limit when a run starts and compares each sampled figure with it. The allowance comes
// from the machine's memory or a parsed MiB figure. A run sits in run_ while watched and moves to
// asked_ when it passes the limit, so at most one of the two is set.
std::uint64_t run_memory_allowance(std::uint64_t physical_bytes) {
  if (physical_bytes == 0) return kRunMemoryAllowanceCap;
  return std::min(kRunMemoryAllowanceCap, physical_bytes / 4);
}

std::uint64_t physical_memory_bytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

std::optional<std::uint64_t> parse_allowance_mib(std::string_view text) {
  constexpr std::uint64_t kMostMib = std::numeric_limits<std::uint64_t>::max() / kMiB;
  if (text.empty()) return std::nullopt;
  std::uint64_t mib = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    mib = mib * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit: mib stays small enough that neither the next times ten nor the
    // final times kMiB can overflow.
    if (mib > kMostMib) return std::nullopt;
  }
  if (mib == 0) return std::nullopt;
  return mib * kMiB;
}

void RunMemoryWatch::start(std::string run, std::uint64_t baseline_bytes) {
  run_ = std::move(run);
  asked_.reset();
  // The allowance is cut to the room left, so a huge baseline gives the largest limit instead of
  // wrapping to a tiny one.
  const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - baseline_bytes;
  limit_ = baseline_bytes + std::min(allowance_, room);
}

void RunMemoryWatch::end(std::string_view run) {
  if (run_ && *run_ == run) run_.reset();
  if (asked_ && *asked_ == run) asked_.reset();
}

std::optional<std::string> RunMemoryWatch::sample(std::uint64_t figure_bytes) {
  if (!run_ || figure_bytes <= limit_) return std::nullopt;
  asked_ = std::move(run_);
  // A moved-from optional still holds a value, so without this reset watching() would stay true.
  run_.reset();
  return asked_;
}

}  // namespace zamlora::memory
