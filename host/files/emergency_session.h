// The emergency copy of the page's open documents: "emergency_session.json" in the per-user
// data folder, stored and returned as the page's text, never parsed. The dispatcher runs these
// three one at a time.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "commands/command.h"

namespace zamlora::files {

using commands::CommandAnswer;

inline constexpr const char* kEmergencySessionFile = "emergency_session.json";

// Creates the data folder (0700) if needed, then replaces the file as a whole; answers null.
// `before_rename` is for tests that simulate a crash.
CommandAnswer save_emergency_session(const std::string& data,
                                     const std::function<void()>& before_rename = {});

// The stored text, or null when the file's attributes cannot be read (no session). A damaged
// file (not UTF-8, or not JSON) is moved aside and answered as {"text": what could be read,
// with U+FFFD for bad bytes, "keptAside": the name it now has, empty if it could not move}.
// Temporary files of saves that never finished are removed first.
CommandAnswer load_emergency_session();

// Set once at start, before any command runs: the last run on the folder did not end cleanly.
// A load that finds a copy then answers {"text": the copy, "savedAt": its time (UTC, RFC
// 3339), "uncleanEnd": true}, so the page can tell the learner what the copy brings back; one
// that finds none answers {"text": "", "uncleanEnd": true}.
void note_unclean_previous_end();

// Test hook, set only under --automation: every load first waits until this file exists, so
// an end-to-end test can act in the page while the start-up restore has not answered.
void hold_session_loads_until(std::string gate_file);

// Deletes the file; null also when there is none.
CommandAnswer clear_emergency_session();

}  // namespace zamlora::files
