// The start's time line: host marks on standard output, and the page's script that reports
// the page's marks and plays the learner who presses Run at once.
#include "shell/start_trace.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

namespace zamlora::shell {

namespace {

std::atomic<bool> enabled{false};

}  // namespace

void enable_start_trace() { enabled = true; }
bool start_trace_enabled() { return enabled; }

void start_mark_line(std::string_view text) {
  if (!enabled) return;
  std::string line = "zamlora-trace " + std::string(text);
  // One mark, one line, whatever the page sent.
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void start_mark(std::string_view name, std::string_view detail) {
  if (!enabled) return;
  using namespace std::chrono;
  const double ms =
      duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
  start_mark_line(std::string(name) + " " + std::to_string(ms) +
                  (detail.empty() ? "" : " " + std::string(detail)));
}

// The editor accepts typing once the load listeners (the workbench boot among them) are done
// and the page's thread is free: the first task after load that finds the editor. Each Run
// counts from the press to the frame after the run's timing line appears in the terminal.
const char* const kStartTraceScript = R"JS((() => {
  const LATER_RUNS = 3;
  const PAUSE_MS = 1500;
  const say = (name, at = performance.now(), detail = '') => {
    window.webkit.messageHandlers.zamloraTrace.postMessage(`${name} ${(performance.timeOrigin + at).toFixed(3)}${detail ? ` ${detail}` : ''}`);
  };
  say('page-script');
  document.addEventListener('DOMContentLoaded', () => say('dom-content-loaded'));
  let runs = 0;
  const press = () => {
    const button = document.getElementById('run-terminal-btn');
    const terminal = document.getElementById('terminal-content');
    if (!button || !terminal || button.disabled) {
      say('run-not-possible');
      return;
    }
    const pressed = performance.now();
    const watcher = new MutationObserver(() => {
      if (!/تم التنفيذ/.test(terminal.textContent) && !terminal.querySelector('.error')) return;
      watcher.disconnect();
      requestAnimationFrame(() => {
        const shown = performance.now();
        say(runs === 0 ? 'first-run-shown' : 'later-run-shown', shown, `${(shown - pressed).toFixed(1)} ${JSON.stringify(terminal.textContent.slice(0, 80))}`);
        runs += 1;
        if (runs <= LATER_RUNS) setTimeout(press, PAUSE_MS);
        else say('runs-done');
      });
    });
    watcher.observe(terminal, { childList: true, subtree: true, characterData: true });
    say(runs === 0 ? 'first-run-pressed' : 'later-run-pressed', pressed);
    button.click();
  };
  const waitForEditor = () => {
    if (!window._editorInstance) {
      setTimeout(waitForEditor, 5);
      return;
    }
    say('editor-accepts-typing');
    press();
  };
  window.addEventListener('load', () => {
    say('load');
    setTimeout(waitForEditor, 0);
  });
})();)JS";

}  // namespace zamlora::shell
