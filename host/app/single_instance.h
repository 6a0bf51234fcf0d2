// One program per data folder, so that two windows never write the same emergency copy. The
// first start holds a listening socket in the abstract namespace, named after the folder; the
// kernel frees the name when the process ends, however it ends. A later start connects to
// it, which asks the running program to bring its window forward, and then ends. The abstract
// namespace belongs to a network namespace: the holder also locks a file in the folder, so a
// start inside another one (unshare -n) finds the folder held all the same. The lock is the
// guard: no start runs without it, whatever becomes of the socket.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>

#include "files/unique_fd.h"

namespace zamlora::app {

// This start holds the folder: the listening socket, to be watched for later starts.
struct InstanceHeld {
  files::UniqueFd listener;  // invalid when the socket could not be had
  files::UniqueFd lock;      // the folder's lock file, locked while it stays open
  std::string note;          // what this start had to do or go without, to be said; or ""
};
// The program already running on the folder took the request to come forward.
struct InstanceForwarded {};
// Neither: why. The start ends: it could run beside another on the folder.
struct InstanceUnavailable {
  std::string why;
  bool held_elsewhere = false;  // a program holds the folder but did not take the request;
                                // else the folder's lock can be neither taken nor replaced
  std::string told;             // the latter: its reason in Arabic, for the learner
};

using InstanceClaim = std::variant<InstanceHeld, InstanceForwarded, InstanceUnavailable>;

// The socket's name for a data folder (its canonical path): printable, without the leading
// NUL of the abstract namespace.
std::string instance_name(const std::filesystem::path& data_dir);

// Holds the folder, or hands the request to the program that does, waiting up to `wait` for
// it to answer (a program that is just starting answers once its event loop runs).
InstanceClaim claim_instance(const std::filesystem::path& data_dir,
                             std::chrono::milliseconds wait = std::chrono::seconds(15));

// On the holder, when the listener is readable: takes one waiting start. True when it came
// from this user and was answered (the caller brings its window forward); a start of another
// user is closed unanswered. `answer` false closes it unanswered too (the holder is closing:
// the later start then tries again and holds the folder once this one has gone).
bool take_instance_request(int listener, bool answer = true);

}  // namespace zamlora::app
