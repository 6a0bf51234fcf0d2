// Blocking file operations behind the file, folder and emergency-session commands. Paths are
// used exactly as given; failures come back in the page's os-error form.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "commands/outcome.h"

namespace zamlora::files {

using commands::Done;
using commands::Outcome;

// The largest file the editor opens: a larger one would take the host's memory many times
// over on its way to the page.
constexpr std::size_t kOpenLimitBytes = std::size_t{16} * 1024 * 1024;

// The refusal of a file past `limit`, in the learner's language.
std::string too_large_text(std::size_t limit);

// The whole content of a regular file, which must be UTF-8 and at most `limit` bytes. Anything
// else (folder, FIFO, device) is refused without waiting on it.
Outcome<std::string> read_utf8_file(const std::string& path, std::size_t limit = kOpenLimitBytes);

// The whole content of a regular file as bytes, whatever their encoding. A file whose size
// passes `limit` is refused before any read; one that reports less (files of /proc report 0)
// is read only until it passes the limit.
Outcome<std::string> read_regular_file(const std::string& path, std::size_t limit);

// Creates the folder and every missing folder above it, outermost first; existing folders are
// no error. Only the last folder gets `mode` (before the umask); the others get 0777.
Outcome<Done> create_folders(const std::string& path, mode_t mode);

// The path's parent as written ("" for a bare name or a root), for creating folders.
std::string parent_of(const std::string& path);

// Stores `content` as the file at `path` (created when absent, 0666 before the umask) so that
// a failure or a crash at any point leaves the former content whole: the bytes go into a
// temporary file in the same folder, which is flushed and renamed over the file. A symbolic
// link is followed and its target replaced; an existing file keeps its permission bits and,
// where the process may set them, its owner and group. Only regular files are written. An
// existing file in a folder that refuses new files, or with other hard links, is written in
// place instead (see write_in_place in file_io.cpp for what that loses). `before_rename` lets tests
// stop the process at the worst moment.
Outcome<Done> write_file_replacing(const std::string& path, std::string_view content,
                                   const std::function<void()>& before_rename = {});

// Whether `entry` is a name that write_file_replacing gives its temporary for a file called
// `name`: ".<name>.<16 lowercase hex digits>.tmp".
bool is_save_temporary_of(std::string_view entry, std::string_view name);

// Removes the temporaries that earlier saves of `path` (its link target) left beside it, as a
// kill during a save does; only regular files of exactly that name form, and none that a save
// of this process is writing now. Failures are ignored: a leftover only costs room.
void clear_save_leftovers(const std::string& path);

// Replaces `path` with a file of its owner's alone (0600) holding `content`, through a temporary
// file in the same folder, named as write_file_replacing names its own and cleared by
// clear_save_leftovers, that is flushed to disk and renamed over it, so the old content stays
// whole until the new one is complete. `before_rename` lets tests stop the process at the
// worst moment.
Outcome<Done> replace_file_atomically(const std::string& path, std::string_view content,
                                      const std::function<void()>& before_rename = {});

}  // namespace zamlora::files
