// The test hooks as the desktop tests set them before they start the program.
#include "app/test_hooks.h"

#include <cstdlib>
#include <string>

#include "memory/run_memory_watch.h"

namespace zamlora::app {

namespace {

// Unset and set-but-empty both come back as "", so a caller that must tell them apart asks getenv
// itself.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

shell::TestHooks read_test_hooks() {
  shell::TestHooks hooks;
  hooks.dialog_answer_file = variable("ZAMLORA_TEST_DIALOG_ANSWERS");
  hooks.opened_uri_file = variable("ZAMLORA_TEST_OPENED_URIS");
  hooks.script_dialog_log_file = variable("ZAMLORA_TEST_SCRIPT_DIALOG_LOG");
  // Presence decides here, not content: a log variable set to "" still lets the answers through.
  if (std::getenv("ZAMLORA_TEST_SCRIPT_DIALOG_LOG") != nullptr) {
    hooks.script_dialog_answer_file = variable("ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS");
  }
  // Unset leaves the hook's default; a value such as "64k" parses to no allowance, while "64"
  // gives 67108864 bytes.
  if (const char* mib = std::getenv("ZAMLORA_TEST_RUN_MEMORY_ALLOWANCE_MIB")) {
    hooks.run_memory_allowance = memory::parse_allowance_mib(mib);
  }
  hooks.session_load_gate = variable("ZAMLORA_TEST_SESSION_LOAD_GATE");
  return hooks;
}

}  // namespace zamlora::app
