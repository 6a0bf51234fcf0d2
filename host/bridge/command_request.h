// One call of the page to the host, as the shell hands it to the dispatcher, and the one
// answer it gets back. Free of GTK and WebKit so that commands are tested directly.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zamlora::bridge {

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
};

struct CommandRequest {
  std::string name;       // command name, exactly as the page sent it
  std::string args_json;  // the argument object as JSON text; may be unreadable
  WindowHandle window;    // bridge-supplied `window`
  // Called exactly once with the answer, from whatever thread finished the command.
  std::function<void(CommandAnswer)> reply;
};

}  // namespace zamlora::bridge
