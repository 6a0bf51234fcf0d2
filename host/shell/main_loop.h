// The one way to hand work to the main loop: worker threads and the cache post their results
// through it and never touch the webview themselves.
#pragma once

#include <functional>

namespace zamlora::shell {

// Runs work on the main thread: at once when called there, else soon from the main loop.
void post_to_main(std::function<void()> work);

}  // namespace zamlora::shell
