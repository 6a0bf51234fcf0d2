// The test hooks read from the environment: each variable to its hook, the pairs and the
// number rules that decide whether a hook is taken.
#include "app/test_hooks.h"

#include <gtest/gtest.h>

#include <optional>

#include "testing/scoped_env.h"

namespace zamlora::app {
namespace {

using test::ScopedEnv;

TEST(TestHooks, EachVariableSetsItsHook) {
  const ScopedEnv dialogs("ZAMLORA_TEST_DIALOG_ANSWERS", "/t/dialogs");
  const ScopedEnv uris("ZAMLORA_TEST_OPENED_URIS", "/t/uris");
  const ScopedEnv answers("ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS", "/t/answers");
  const ScopedEnv log("ZAMLORA_TEST_SCRIPT_DIALOG_LOG", "/t/log");
  const ScopedEnv mib("ZAMLORA_TEST_RUN_MEMORY_ALLOWANCE_MIB", "64");
  const ScopedEnv gate("ZAMLORA_TEST_SESSION_LOAD_GATE", "/t/gate");
  const auto hooks = read_test_hooks();
  EXPECT_EQ(hooks.dialog_answer_file, "/t/dialogs");
  EXPECT_EQ(hooks.opened_uri_file, "/t/uris");
  EXPECT_EQ(hooks.script_dialog_answer_file, "/t/answers");
  EXPECT_EQ(hooks.script_dialog_log_file, "/t/log");
  EXPECT_EQ(hooks.run_memory_allowance, std::optional<std::uint64_t>(64ull * 1024 * 1024));
  EXPECT_EQ(hooks.session_load_gate, "/t/gate");
}

TEST(TestHooks, UnsetOrUnfitVariablesLeaveTheirHooksEmpty) {
  const ScopedEnv dialogs("ZAMLORA_TEST_DIALOG_ANSWERS", std::nullopt);
  const ScopedEnv uris("ZAMLORA_TEST_OPENED_URIS", std::nullopt);
  // Answers without a log are not taken: the dialogs are then the learner's.
  const ScopedEnv answers("ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS", "/t/answers");
  const ScopedEnv log("ZAMLORA_TEST_SCRIPT_DIALOG_LOG", std::nullopt);
  const ScopedEnv mib("ZAMLORA_TEST_RUN_MEMORY_ALLOWANCE_MIB", "64k");
  const ScopedEnv gate("ZAMLORA_TEST_SESSION_LOAD_GATE", std::nullopt);
  const auto hooks = read_test_hooks();
  EXPECT_EQ(hooks.dialog_answer_file, "");
  EXPECT_EQ(hooks.opened_uri_file, "");
  EXPECT_EQ(hooks.script_dialog_answer_file, "");
  EXPECT_EQ(hooks.script_dialog_log_file, "");
  EXPECT_EQ(hooks.run_memory_allowance, std::nullopt);
  EXPECT_EQ(hooks.session_load_gate, "");
}

}  // namespace
}  // namespace zamlora::app
