// Whether the last run on a data folder ended cleanly: a marker file stands in the folder
// while a program runs and is removed when its window has closed, so one that a start finds
// was left by a run that was killed, crashed or lost its power.
#pragma once

#include <filesystem>
#include <string>

namespace zamlora::files {

inline constexpr const char* kRunMarkerFile = "running";

struct RunMark {
  bool unclean = false;  // a marker was there already: the last run did not end cleanly
  std::string note;      // a marker that could not be put, and why; or ""
};

// Puts the marker in the folder. Called by the start that holds the folder. Something else
// in its place (a folder, a link) tells nothing of the last run: it is replaced where it can
// be, and said in the note where it cannot.
RunMark mark_running(const std::filesystem::path& data_dir);

// Removes the marker once the run has ended cleanly.
void mark_ended(const std::filesystem::path& data_dir);

}  // namespace zamlora::files
