// One call of the page to the host, as the shell hands it to the dispatcher, and the one
// answer it gets back: what every command is written against. Free of GTK and WebKit so
// that commands are tested directly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/desktop_services.h"

namespace zamlora::commands {

// The answer to one call: a compact JSON text on success, one error text on failure.
struct CommandAnswer {
  bool ok = false;
  std::string text;

  static CommandAnswer success(std::string json_text) { return {true, std::move(json_text)}; }
  static CommandAnswer failure(std::string error_text) { return {false, std::move(error_text)}; }
};

// The calling window, as far as commands need it: show it, or say why not.
struct WindowHandle {
  std::function<std::optional<std::string>()> show;  // nullopt on success, else the error text
  // Starts (true) or ends the memory watch of the learner's run named `run`; as `show`.
  std::function<std::optional<std::string>(bool start, const std::string& run)> watch_run_memory;
};

// Where a call comes from, for the capability check of plugin calls.
struct CallOrigin {
  std::string window_label;
  std::string page_url;  // the address of the page that made the call
};

struct CommandRequest {
  std::string name;       // command name, exactly as the page sent it
  std::string args_json;  // the argument object as JSON text; may be unreadable
  WindowHandle window;    // bridge-supplied `window`
  CallOrigin origin;
  DesktopServices desktop;
  // Called exactly once with the answer, from whatever thread finished the command.
  std::function<void(CommandAnswer)> reply;
};

}  // namespace zamlora::commands
