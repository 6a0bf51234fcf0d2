// The memory limit of a learner's run: how much the web processes may grow above their use
// when the run started, and the watch that tells, sample by sample, when a run went past it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zamlora::memory {

inline constexpr std::uint64_t kMiB = 1024 * 1024;
// The most a run may add: a growing program must stop well before the machine runs short.
inline constexpr std::uint64_t kRunMemoryAllowanceCap = 1024 * kMiB;

// The smaller of the cap and a quarter of physical memory; the cap when that is unknown (0).
std::uint64_t run_memory_allowance(std::uint64_t physical_bytes);

// The machine's physical memory in bytes, or 0 when the system does not say.
std::uint64_t physical_memory_bytes();

// A whole positive number of MiB written in decimal digits only, as the test hook gives it.
std::optional<std::uint64_t> parse_allowance_mib(std::string_view text);

// One run at a time: started with the figure at its start, ended by the page, and asked to
// stop at most once, by the first sample above baseline + allowance. A run asked to stop is no
// longer watched, but stays the one asked until the page ends it or another run starts.
class RunMemoryWatch {
 public:
  explicit RunMemoryWatch(std::uint64_t allowance_bytes) : allowance_(allowance_bytes) {}

  // Takes the place of any run watched or asked to stop so far.
  void start(std::string run, std::uint64_t baseline_bytes);
  // Ends the watch, or the request to stop, when `run` is that run; a late end of an earlier
  // run changes nothing.
  void end(std::string_view run);
  // The run to stop when this figure passes its limit; from then on the run is not watched.
  std::optional<std::string> sample(std::uint64_t figure_bytes);

  [[nodiscard]] bool watching() const { return run_.has_value(); }
  // The page's name for the run under watch, if any.
  [[nodiscard]] const std::optional<std::string>& run() const { return run_; }
  // Whether a run was asked to stop and the page has not yet said it ended.
  [[nodiscard]] bool stop_asked() const { return asked_.has_value(); }
  [[nodiscard]] std::uint64_t allowance() const { return allowance_; }

 private:
  std::uint64_t allowance_;
  std::optional<std::string> run_;    // the page's name for the run under watch
  std::optional<std::string> asked_;  // the run asked to stop, until it ends
  std::uint64_t limit_ = 0;           // baseline + allowance of that run
};

}  // namespace zamlora::memory
