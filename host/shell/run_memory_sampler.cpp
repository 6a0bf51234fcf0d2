// The memory watch of a learner's run: WebKit gives a worker no memory figure, so while a run
// goes on the window samples the resident memory of its web processes a few times a second,
// and once that passes the figure at the run's start plus the allowance it asks the page to
// end the run (terminating the worker frees its heap). Under automation a test hook sets the
// allowance, so the desktop test need not fill a gigabyte.
#include <unistd.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "memory/process_tree.h"
#include "memory/run_memory_watch.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"

namespace zamlora::shell {

namespace {

constexpr guint kSampleIntervalMs = 250;
// WebKit's own processes (web content, network), below the host or its sandbox helper; a
// browser that a link started is the host's child too, and must not stop a run.
constexpr const char* kWebKitProcessPrefix = "WebKit";
// The event the page's runner listens for; its detail names the run and the allowance.
constexpr const char* kStopEvent = "zamlora-run-memory-limit";

std::uint64_t allowance_bytes(const ShellState& state) {
  if (const auto& allowance = state.options.test_hooks.run_memory_allowance) return *allowance;
  return memory::run_memory_allowance(memory::physical_memory_bytes());
}

}  // namespace

struct RunMemorySampler {
  explicit RunMemorySampler(std::uint64_t allowance) : watch(allowance) {}
  RunMemorySampler(const RunMemorySampler&) = delete;
  RunMemorySampler& operator=(const RunMemorySampler&) = delete;
  ~RunMemorySampler() { stop_timer(); }

  void stop_timer() {
    if (timer != 0) g_source_remove(timer);
    timer = 0;
  }

  memory::RunMemoryWatch watch;
  guint timer = 0;  // the sampling timeout while a run is watched
  std::uint64_t page_size = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
};

namespace {

std::optional<std::uint64_t> web_processes_figure(const RunMemorySampler& sampler) {
  return memory::descendants_resident_bytes("/proc", static_cast<long>(::getpid()),
                                            sampler.page_size, kWebKitProcessPrefix);
}

// The run's name came from the page: written as an ASCII-only JSON string, it stays one
// string literal in the script.
void ask_page_to_stop(ShellState& state, const std::string& run, std::uint64_t allowance) {
  nlohmann::json detail = {{"run", run}, {"allowanceMiB", allowance / memory::kMiB}};
  const std::string script =
      std::string("window.dispatchEvent(new CustomEvent(\"") + kStopEvent +
      "\", {detail: " + detail.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
      "}));";
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(state.view), script.c_str(), -1, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

gboolean sample(ShellState& state) {
  RunMemorySampler& sampler = *state.run_memory;
  const auto figure = web_processes_figure(sampler);
  if (figure) {
    if (auto run = sampler.watch.sample(*figure)) {
      ask_page_to_stop(state, *run, sampler.watch.allowance());
      // While the runner's 5-second question waits, the page cannot take the request but the
      // worker keeps growing. The only confirm the page shows during a run is that question:
      // accepted, it lets the run go on for the moment the queued request takes to arrive,
      // and the run ends with the memory line rather than as the learner's refusal.
      accept_open_question(state);
    }
  }
  if (sampler.watch.watching()) return G_SOURCE_CONTINUE;
  sampler.timer = 0;
  return G_SOURCE_REMOVE;
}

gboolean on_sample(gpointer data) {
  return guarded("memory sample", gboolean{G_SOURCE_CONTINUE},
                 [data] { return sample(*static_cast<ShellState*>(data)); });
}

}  // namespace

// Called on the main thread, where the bridge hands over its synchronous commands.
std::optional<std::string> watch_run_memory(ShellState& state, bool start, const std::string& run) {
  if (!state.run_memory)
    state.run_memory = std::make_shared<RunMemorySampler>(allowance_bytes(state));
  RunMemorySampler& sampler = *state.run_memory;
  if (!start) {
    sampler.watch.end(run);
    if (!sampler.watch.watching()) sampler.stop_timer();
    return std::nullopt;
  }
  const auto baseline = web_processes_figure(sampler);
  if (!baseline) return std::string("cannot read the memory of the web processes from /proc");
  sampler.watch.start(run, *baseline);
  if (sampler.timer == 0) sampler.timer = g_timeout_add(kSampleIntervalMs, on_sample, &state);
  return std::nullopt;
}

bool run_stop_asked(const ShellState& state) {
  return state.run_memory && state.run_memory->watch.stop_asked();
}

void stop_watched_run(ShellState& state) {
  if (!state.run_memory || !state.run_memory->watch.watching()) return;
  RunMemorySampler& sampler = *state.run_memory;
  const std::string run = *sampler.watch.run();
  ask_page_to_stop(state, run, sampler.watch.allowance());
  sampler.watch.end(run);
  sampler.stop_timer();
}

}  // namespace zamlora::shell
