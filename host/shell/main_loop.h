// The one way to hand work to the main loop: worker threads and the cache post their results
// through it and never touch the webview themselves.
#pragma once

#include <glib.h>

#include <exception>
#include <functional>
#include <utility>

namespace zamlora::shell {

// The shell's one place where an exception becomes a value: every callback that GLib, GTK or
// WebKit calls runs its body here. Whatever escapes the body is logged and `fallback` answers
// the caller instead, for nothing may unwind through the C frames of the loop.
template <typename Result, typename Body>
Result guarded(const char* where, Result fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& error) {
    g_warning("%s: %s", where, error.what());
  } catch (...) {
    g_warning("%s: unknown failure", where);
  }
  return fallback;
}

template <typename Body>
void guarded(const char* where, Body&& body) noexcept {
  guarded(where, true, [&] {
    std::forward<Body>(body)();
    return true;
  });
}

// Runs work on the main thread: at once when called from the running loop, else from the loop
// soon (never on the calling thread; not at all once the loop has ended).
void post_to_main(std::function<void()> work);

}  // namespace zamlora::shell
