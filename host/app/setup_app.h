// The set-up hook: creates the per-user data folder resolved at start (resolving it there if
// start-up has not) and opens the cache database once. Never fails.
#pragma once

namespace zamlora::app {

void setup_app();

}  // namespace zamlora::app
