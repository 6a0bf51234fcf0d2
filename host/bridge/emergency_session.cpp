// Save, load and clear of the emergency session file, resolving the data folder on each call.
#include "bridge/emergency_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "app/data_dir.h"
#include "bridge/answer_json.h"
#include "bridge/file_io.h"
#include "bridge/os_error.h"

namespace zamlora::bridge {

namespace {

// The data folder and the file's path in it, or the resolver's failure text.
struct SessionPaths {
  std::string folder;
  std::string file;
};

Outcome<SessionPaths> session_paths() {
  auto resolved = app::resolve_app_data_dir();
  if (auto* failure = std::get_if<std::string>(&resolved)) return ErrorText{*failure};
  const auto& folder = std::get<std::filesystem::path>(resolved);
  return SessionPaths{folder.string(), (folder / kEmergencySessionFile).string()};
}

bool attributes_readable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

CommandAnswer save_emergency_session(const std::string& data,
                                     const std::function<void()>& before_rename) {
  auto paths = session_paths();
  if (std::holds_alternative<ErrorText>(paths)) return failure_answer(paths);
  const SessionPaths& where = std::get<SessionPaths>(paths);

  auto folder = create_folders(where.folder, 0700);
  if (std::holds_alternative<ErrorText>(folder)) return failure_answer(folder);
  auto replaced = replace_file_atomically(where.file, data, before_rename);
  if (std::holds_alternative<ErrorText>(replaced)) return failure_answer(replaced);
  return null_answer();
}

namespace {

// Written once at start-up, before any command runs; read on the session lane.
std::string& session_load_gate() {
  static std::string gate;
  return gate;
}

void wait_for_gate() {
  const std::string& gate = session_load_gate();
  if (gate.empty()) return;
  struct stat seen {};
  while (::stat(gate.c_str(), &seen) != 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

void hold_session_loads_until(std::string gate_file) { session_load_gate() = std::move(gate_file); }

CommandAnswer load_emergency_session() {
  wait_for_gate();
  auto paths = session_paths();
  if (std::holds_alternative<ErrorText>(paths)) return failure_answer(paths);
  const SessionPaths& where = std::get<SessionPaths>(paths);

  // Any failure to see the file means there is no session; a file seen but unreadable is an error.
  if (!attributes_readable(where.file)) return null_answer();
  auto content = read_utf8_file(where.file);
  if (std::holds_alternative<ErrorText>(content)) return failure_answer(content);
  return text_answer(std::get<std::string>(content));
}

CommandAnswer clear_emergency_session() {
  auto paths = session_paths();
  if (std::holds_alternative<ErrorText>(paths)) return failure_answer(paths);
  const SessionPaths& where = std::get<SessionPaths>(paths);

  if (!attributes_readable(where.file)) return null_answer();
  // A read-only file needs no second attempt: unlinking depends on the folder, not the file.
  if (::unlink(where.file.c_str()) != 0) return CommandAnswer::failure(os_error_text(errno));
  return null_answer();
}

}  // namespace zamlora::bridge
