// Reading the end-to-end tests' hooks from the environment, in one place; start-up calls it
// only under --automation.
#pragma once

#include "shell/shell.h"

namespace zamlora::app {

// Each ZAMLORA_TEST_* variable that is set, as TestHooks describes it; the script dialogs'
// answers only with their log, the memory allowance only as a whole positive number of MiB.
shell::TestHooks read_test_hooks();

}  // namespace zamlora::app
