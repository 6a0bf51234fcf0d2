// One call of the page to the host, as the shell hands it to the dispatcher, and the one
// answer it gets back. Free of GTK and WebKit so that commands are tested directly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zamlora::bridge {

// The answer to one call: a compact JSON text on success, one error text on failure.
struct CommandAnswer {
  bool ok = false;
  std::string text;

  static CommandAnswer success(std::string json_text) { return {true, std::move(json_text)}; }
  static CommandAnswer failure(std::string error_text) { return {false, std::move(error_text)}; }
};

// One name filter of a file dialog: its label and the name patterns it lets through.
struct FileFilterSpec {
  std::string name;
  std::vector<std::string> patterns;  // shell-style, e.g. "*.[pP][yY]"
};

struct FileDialogRequest {
  enum class Kind { kOpen, kSave };
  Kind kind = Kind::kOpen;
  bool directory = false;  // open only: choose a folder
  bool multiple = false;   // open only: more than one choice
  std::string title;
  std::string default_path;  // save: a proposed name, or a path whose folder is shown
  std::vector<FileFilterSpec> filters;
};

// The chosen paths; empty when the dialog was cancelled.
using FileDialogDone = std::function<void(std::vector<std::string>)>;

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

// What the desktop offers to a call through its window. Members left unset are not
// available to that call.
struct DesktopServices {
  std::function<bool()> is_fullscreen;
  // Shows the dialog without blocking; `done` runs once, on the main thread.
  std::function<void(FileDialogRequest, FileDialogDone)> choose_file;
  // A message dialog that nobody waits for.
  std::function<void(std::string title, std::string text)> show_message;
  // Hands an address to the system's default handler: nullopt on success, else the error.
  std::function<std::optional<std::string>(std::string uri)> open_uri;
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

}  // namespace zamlora::bridge
