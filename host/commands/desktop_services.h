// What the window offers to a call: its file dialogs, message dialogs, the full-screen state and
// the system's handler for addresses. The shell fills it in; free of GTK and WebKit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zamlora::commands {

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

}  // namespace zamlora::commands
