// Whether the last run on a data folder ended cleanly: a marker file stands in the folder
// while a program runs and is removed when its window has closed, so one that a start finds
// was left by a run that was killed, crashed or lost its power.
#pragma once

#include <filesystem>

namespace zamlora::files {

inline constexpr const char* kRunMarkerFile = "running";

// Puts the marker in the folder; true when one was there already (the last run did not end
// cleanly). Called by the start that holds the folder.
bool mark_running(const std::filesystem::path& data_dir);

// Removes the marker once the run has ended cleanly.
void mark_ended(const std::filesystem::path& data_dir);

}  // namespace zamlora::files
