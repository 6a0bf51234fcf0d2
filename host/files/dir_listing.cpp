// Enumerates one folder with readdir; the entry type comes with the entry, and only file
// systems that do not deliver it cost an lstat.
#include "files/dir_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "commands/answer_json.h"
#include "files/os_error.h"
#include "text/utf8.h"

namespace zamlora::files {

using commands::CommandAnswer;
using commands::ErrorText;
using commands::failure_answer;
using commands::Outcome;

namespace {

// Turns a folder path into a sorted JSON array. list_dir_entries calls list_dir, which opens the
// folder, classifies entries through kind_of and sorts what it gathered; a failure travels back as
// ErrorText in the Outcome and becomes the command's failure answer. The handle closes the folder
// on each return, also the early one inside the loop.
struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

enum class EntryKind { kFolder, kOther, kVanished, kUnknown };

// `error` is written only when the fallback lookup fails. d_type describes a link itself, so the
// fallback does not follow links either: a link to a folder is kOther both ways.
EntryKind kind_of(DIR* dir, const dirent& entry, int& error) {
  if (entry.d_type == DT_DIR) return EntryKind::kFolder;
  if (entry.d_type != DT_UNKNOWN) return EntryKind::kOther;
  struct stat info {};
  if (::fstatat(::dirfd(dir), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    error = errno;
    return error == ENOENT ? EntryKind::kVanished : EntryKind::kUnknown;
  }
  return S_ISDIR(info.st_mode) ? EntryKind::kFolder : EntryKind::kOther;
}

}  // namespace

// "/" and "etc" give "/etc", "/home" and "a" give "/home/a"; an empty folder gives "/a".
std::string join_entry_path(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

Outcome<std::vector<DirEntryInfo>> list_dir(const std::string& path) {
  // c_str() ends at the first NUL, so a longer path would list the folder named by its front part.
  if (path.find('\0') != std::string::npos) return ErrorText{os_error_text(EINVAL)};
  DirHandle dir(::opendir(path.c_str()));
  if (!dir) return ErrorText{os_error_text(errno)};

  std::vector<DirEntryInfo> entries;
  // A failure part-way ends the listing with what was gathered, like the end of the folder.
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view raw_name = entry->d_name;
    if (raw_name == "." || raw_name == "..") continue;
    int error = 0;
    const EntryKind kind = kind_of(dir.get(), *entry, error);
    if (kind == EntryKind::kVanished) continue;  // removed while we listed
    // One entry of unknown type fails the whole listing, rather than being shown as a guess.
    if (kind == EntryKind::kUnknown) return ErrorText{os_error_text(error)};
    // dump() throws on ill-formed UTF-8, so the name is converted before it is stored.
    std::string name = text::to_utf8_lossy(raw_name);
    // Built before the next line moves `name` away.
    std::string entry_path = join_entry_path(path, name);
    entries.push_back({std::move(name), std::move(entry_path), kind == EntryKind::kFolder});
  }

  // std::string compares as unsigned bytes, a prefix first.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DirEntryInfo& a, const DirEntryInfo& b) {
                     // Folder "b" comes before file "A"; among files, "B" comes before "a".
                     if (a.is_dir != b.is_dir) return a.is_dir;
                     return a.name < b.name;
                   });
  return entries;
}

CommandAnswer list_dir_entries(const std::string& path) {
  auto listed = list_dir(path);
  if (std::holds_alternative<ErrorText>(listed)) return failure_answer(listed);
  // Made an array at once, so an empty folder answers [] and not null.
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const DirEntryInfo& entry : std::get<std::vector<DirEntryInfo>>(listed)) {
    nlohmann::ordered_json object;
    object["name"] = entry.name;
    object["path"] = entry.path;
    object["is_dir"] = entry.is_dir;
    array.push_back(std::move(object));
  }
  return CommandAnswer::success(array.dump());
}

}  // namespace zamlora::files
