// The host's start-up sequence, from the process entry to the end of the event loop.
#pragma once

namespace zamlora::app {

// Exit status 0 after the window has closed; a fatal start-up failure ends the process with
// status 101 before this returns. `--automation` lets WebKitWebDriver drive the window.
int run(int argc, char** argv);

}  // namespace zamlora::app
