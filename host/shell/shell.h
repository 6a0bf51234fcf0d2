// The desktop shell: the one main window with its webview, the page's origin served from the
// asset table, and the bridge that hands the page's calls to the host. The only part of the
// host that talks to GTK and WebKit; its interface is free of both.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "commands/command.h"
#include "config/app_context.h"

namespace zamlora::shell {

struct ShellOptions {
  bool automation = false;   // let WebKitWebDriver drive the main view
  bool trace_start = false;  // print the start's time line (the start-up benchmark)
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

// Runs the event loop until the window has closed. The failure text when GTK cannot start
// (no display).
std::optional<std::string> run_shell(const config::AppContext& context, ShellOptions options);

}  // namespace zamlora::shell
