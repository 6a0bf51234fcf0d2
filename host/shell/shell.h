// The desktop shell: the one main window with its webview, the page's origin served from the
// asset table, and the bridge that hands the page's calls to the host. The only part of the
// host that talks to GTK and WebKit; its interface is free of both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "assets/asset_table.h"
#include "commands/command.h"
#include "config/icons.h"
#include "config/identity.h"
#include "config/window.h"

namespace zamlora::shell {

// What the window is made of, as start-up built it from the build's configuration; it outlives
// run_shell.
struct ShellInputs {
  const config::MainWindowSettings* window = nullptr;
  config::SemanticVersion version;  // told to WebDriver's sessions
  std::span<const config::IconImage> icons;
  assets::AssetTable assets;  // the page and its files
};

// The end-to-end tests' hooks, read from the environment once at start-up and only under
// --automation (app/test_hooks.cpp); an empty hook stands in for nothing.
struct TestHooks {
  // ZAMLORA_TEST_DIALOG_ANSWERS: a file whose lines answer every file dialog.
  std::string dialog_answer_file;
  // ZAMLORA_TEST_OPENED_URIS: a file that records the addresses handed to the system instead
  // of opening them.
  std::string opened_uri_file;
  // ZAMLORA_TEST_SCRIPT_DIALOG_ANSWERS, taken only with the log: a file of answers to the page's
  // alert, confirm, prompt and message dialogs, one line each.
  std::string script_dialog_answer_file;
  // ZAMLORA_TEST_SCRIPT_DIALOG_LOG: a file that records what each of those dialogs showed (also
  // alone, for dialogs the learner answers).
  std::string script_dialog_log_file;
  // ZAMLORA_TEST_RUN_MEMORY_ALLOWANCE_MIB, in bytes: the run's memory allowance, so the test
  // need not fill a gigabyte.
  std::optional<std::uint64_t> run_memory_allowance;
  // ZAMLORA_TEST_SESSION_LOAD_GATE: a file the start-up restore waits for; start-up hands it to
  // the emergency copy's loads, the shell does not read it.
  std::string session_load_gate;
};

struct ShellOptions {
  bool automation = false;   // let WebKitWebDriver drive the main view
  bool trace_start = false;  // print the start's time line (the start-up benchmark)
  TestHooks test_hooks;      // empty without automation
  // Where the webview keeps local storage and its other website data; nothing kept when unset.
  std::optional<std::filesystem::path> storage_dir;
  // Each call of the page, on the main thread; the request is answered exactly once.
  std::function<void(commands::CommandRequest)> on_call;
  // The set-up hook: once, on the main thread, after the window exists and before the page loads.
  std::function<void()> on_ready;
  // A socket that becomes readable when a later start of the program asks for the window,
  // and the call that takes that request (answering it when told to); true when the window
  // is to come forward. -1: no later start is heard.
  int instance_listener = -1;
  std::function<bool(bool answer)> on_instance_request;
};

// Tells the learner, in a dialog of its own, why this start ends before any window: nothing
// when no display can be opened (the error stream has said it already).
void show_start_failure(const std::string& text);

// How the window ended.
struct ShellEnd {
  // False when the page may have lost what it held: its web process was gone before its
  // unload had run and its last commands had answered, or the close ran out of time first.
  bool page_kept = true;
};

// Runs the event loop until the window has closed. The failure text when GTK cannot start
// (no display).
std::variant<ShellEnd, std::string> run_shell(const ShellInputs& inputs, ShellOptions options);

}  // namespace zamlora::shell
