// Save, load and clear of the emergency session file in the data folder resolved at start.
#include "files/emergency_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <thread>

#include "commands/answer_json.h"
#include "data_dir/app_data_dir.h"
#include "files/file_io.h"
#include "files/os_error.h"
#include "text/utf8.h"

namespace zamlora::files {

using commands::CommandAnswer;
using commands::ErrorText;
using commands::failure_answer;
using commands::null_answer;
using commands::Outcome;
using commands::text_answer;

namespace {

// The reason the learner reads for a copy of another shape.
constexpr const char* kOtherShapeText = "ليست في صورة نسخة من ملفات مفتوحة";

// The data folder and the file's path in it, or the resolver's failure text.
struct SessionPaths {
  std::string folder;
  std::string file;
};

Outcome<SessionPaths> session_paths() {
  const data_dir::AppDataDir resolved = data_dir::app_data_dir();
  if (const auto* failure = std::get_if<std::string>(&resolved)) return ErrorText{*failure};
  const auto& folder = std::get<std::filesystem::path>(resolved);
  return SessionPaths{folder.string(), (folder / kEmergencySessionFile).string()};
}

bool attributes_readable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The damaged or unreadable file is moved aside under a name with the time, so nothing can
// overwrite it; the name it was given, or empty when it could not be moved.
std::string keep_aside(const SessionPaths& where) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  for (int n = 0; n < 100; ++n) {
    std::string name = std::string("emergency_session.damaged-") + stamp +
                       (n == 0 ? std::string() : "-" + std::to_string(n)) + ".json";
    const std::string path = where.folder + "/" + name;
    if (attributes_readable(path)) continue;
    if (::rename(where.file.c_str(), path.c_str()) == 0) return name;
    return {};
  }
  return {};
}

enum class CopyShape {
  kReadable,   // the page's own shape, or nothing at all: the page takes it as it is
  kDamaged,    // not whole JSON, or documents where the page does not look: salvaged by the page
  kOtherShape  // whole JSON of another shape: nothing the page could read, all it could lose
};

// How the page will read the text: an object with a list of documents, as it writes it, or a
// value with nothing in it. Documents at the top or `files` an object, the page would drop and
// the next save overwrite; any other value holds nothing the page can read.
CopyShape shape_of(const std::string& bytes) {
  if (!text::is_valid_utf8(bytes)) return CopyShape::kDamaged;
  const auto value = nlohmann::json::parse(bytes, nullptr, false);
  if (value.is_discarded()) return CopyShape::kDamaged;
  if (value.is_null() || ((value.is_array() || value.is_object()) && value.empty())) {
    return CopyShape::kReadable;
  }
  if (value.is_array()) {
    const bool documents =
        std::any_of(value.begin(), value.end(), [](const auto& item) { return item.is_object(); });
    return documents ? CopyShape::kDamaged : CopyShape::kOtherShape;
  }
  if (!value.is_object()) return CopyShape::kOtherShape;
  const auto files = value.find("files");
  if (files == value.end()) return CopyShape::kOtherShape;
  if (files->is_array()) return CopyShape::kReadable;
  return files->is_object() ? CopyShape::kDamaged : CopyShape::kOtherShape;
}

// What the page is told of a copy it gets nothing from: the system's reason, and the name the
// copy was kept under.
CommandAnswer unreadable_answer(std::string kept, const std::string& reason) {
  nlohmann::ordered_json unreadable;
  unreadable["text"] = "";
  unreadable["keptAside"] = std::move(kept);
  unreadable["unreadable"] = reason;
  return CommandAnswer::success(unreadable.dump());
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

namespace {

// Written once at start-up, before any command runs.
bool& unclean_previous_end() {
  static bool unclean = false;
  return unclean;
}

// The copy's last change, as "2026-12-17T16:40:05Z"; empty when it cannot be read.
std::string modified_at(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  std::tm utc{};
  ::gmtime_r(&info.st_mtime, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return stamp;
}

}  // namespace

void note_unclean_previous_end() { unclean_previous_end() = true; }

CommandAnswer load_emergency_session() {
  wait_for_gate();
  auto paths = session_paths();
  if (std::holds_alternative<ErrorText>(paths)) return failure_answer(paths);
  const SessionPaths& where = std::get<SessionPaths>(paths);

  // A save killed between writing its temporary and renaming it leaves the temporary behind.
  clear_save_leftovers(where.file);
  // Any failure to see the file means there is no session; a file seen but unreadable is an error.
  // After an unclean end without one, the page still says that what was typed is lost.
  if (!attributes_readable(where.file)) {
    if (!unclean_previous_end()) return null_answer();
    nlohmann::ordered_json without_copy;
    without_copy["text"] = "";
    without_copy["uncleanEnd"] = true;
    return CommandAnswer::success(without_copy.dump());
  }
  // The host's own file: no bound, as no learner's document may be refused here.
  auto content = read_regular_file(where.file, std::numeric_limits<std::size_t>::max());
  if (const auto* failure = std::get_if<ErrorText>(&content)) {
    // Seen but unreadable (left owned by another user, say): moved aside like a damaged copy,
    // so that no save replaces it. Where it cannot be moved the failure goes to the page,
    // which then writes no copy over it.
    if (is_folder(where.file)) return CommandAnswer::failure(failure->text);
    std::string kept = keep_aside(where);
    if (kept.empty()) return CommandAnswer::failure(failure->text);
    return unreadable_answer(std::move(kept), failure->text);
  }
  const std::string& bytes = std::get<std::string>(content);
  // An empty file holds nothing to lose; the page reads it as no session.
  const CopyShape shape = bytes.empty() ? CopyShape::kReadable : shape_of(bytes);
  if (shape == CopyShape::kReadable) {
    if (!unclean_previous_end() || bytes.empty()) return text_answer(bytes);
    // Brought back after a run that ended without closing: what the learner did after the
    // copy's time is lost, which the page says.
    nlohmann::ordered_json after_unclean_end;
    after_unclean_end["text"] = bytes;
    after_unclean_end["savedAt"] = modified_at(where.file);
    after_unclean_end["uncleanEnd"] = true;
    return CommandAnswer::success(after_unclean_end.dump());
  }
  // Another shape (written by another program, or by hand): kept as it is and told, since the
  // page can read nothing of it and its next save would replace it. Where it cannot be moved,
  // the page writes no copy over it, as for one it cannot read.
  if (shape == CopyShape::kOtherShape) {
    std::string kept = keep_aside(where);
    if (kept.empty()) return CommandAnswer::failure(kOtherShapeText);
    return unreadable_answer(std::move(kept), kOtherShapeText);
  }
  // Damaged (a bad byte, a cut-off end, documents out of place): the file is kept aside before
  // any save can replace it, and the page gets what can still be read, to restore what it can
  // and say so.
  nlohmann::ordered_json damaged;
  damaged["text"] = text::to_utf8_lossy(bytes);
  damaged["keptAside"] = keep_aside(where);
  return CommandAnswer::success(damaged.dump());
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

}  // namespace zamlora::files
