// What the shell's signal handlers share while the event loop runs. Internal to host/shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "assets/asset_resolver.h"
#include "shell/compat.h"
#include "shell/gobject_ptr.h"
#include "shell/shell.h"

namespace zamlora::shell {

struct RunMemorySampler;  // run_memory_sampler.cpp

struct PendingMessage {
  std::string title;
  std::string text;
};

struct ShellState {
  const ShellInputs* inputs = nullptr;
  ShellOptions options;

  std::unique_ptr<assets::AssetCache> assets;  // set when the scheme is registered
  GObjectPtr<WebKitWebContext> web_context;
  GObjectPtr<WebKitUserContentManager> content;
  GtkWidget* window = nullptr;     // owned by GTK once created; destroyed in run_shell
  GtkWidget* offscreen = nullptr;  // holds the view until the window is first shown
  GtkWidget* stack = nullptr;      // the view, or the message when the page could not be shown
  GtkWidget* view = nullptr;
  GtkWidget* message = nullptr;

  bool page_failed = false;  // a load failed or the web process died
  bool closing = false;      // try-close sent; waiting for the view's close
  bool view_closed = false;  // the page's unload ran; waiting for commands to settle
  std::int64_t close_started_us = 0;
  std::int64_t last_activity_us = 0;  // last call or answer, for the quiet period
  int calls_in_flight = 0;

  // How many of the page's dialogs the test hook's answers have answered.
  std::size_t test_script_dialogs_answered = 0;
  // The page's confirm dialog while it waits for the learner, and any of its dialogs that
  // waits (alert, confirm, prompt); owned by script_dialogs.cpp.
  GtkWidget* open_question = nullptr;
  GtkWidget* open_dialog = nullptr;
  // Host messages: the one on screen and those waiting for it to close, in order.
  GtkWidget* shown_message = nullptr;
  std::deque<PendingMessage> pending_messages;

  // The memory watch of the learner's run; made at the first run.
  std::shared_ptr<RunMemorySampler> run_memory;
};

// asset_scheme.cpp
void register_asset_scheme(ShellState& state);
// page_bridge.cpp
void install_page_bridge(ShellState& state);
// main_window.cpp
void create_main_window(ShellState& state);
void show_main_window(ShellState& state);
void note_bridge_activity(ShellState& state);
// Closes the window as its close button does: through the page's unload and its last commands.
void close_main_window(ShellState& state);
// desktop_services.cpp
commands::DesktopServices desktop_services(ShellState& state);
// Nullopt once the system's handler has the address, else why not.
std::optional<std::string> open_with_system(const ShellState& state, const std::string& uri);
// script_dialogs.cpp
void install_script_dialogs(ShellState& state);
void show_host_message(ShellState& state, const std::string& title, const std::string& text);
// Answers the page's open confirm dialog, if one waits, as accepted.
void accept_open_question(ShellState& state);
// The window closes: the waiting dialog, if any, is cancelled and queued messages dropped.
void answer_open_dialog_for_close(ShellState& state);
// run_memory_sampler.cpp: the page's start (true) or end of run `run`; nullopt, or why not.
std::optional<std::string> watch_run_memory(ShellState& state, bool start, const std::string& run);
// Whether the page was asked to end a run for its memory and has not yet said it ended.
bool run_stop_asked(const ShellState& state);
// Asks the page to end the run under way, if one is watched, as the memory stop does.
void stop_watched_run(ShellState& state);

}  // namespace zamlora::shell
