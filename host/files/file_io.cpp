// Open, check, read, write and replace files with the system calls themselves, so that every
// failure keeps its errno.
#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "files/os_error.h"
#include "files/unique_fd.h"
#include "text/utf8.h"

namespace zamlora::files {

using commands::Done;
using commands::ErrorText;
using commands::Outcome;

namespace {

constexpr const char* kNotUtf8 = "stream did not contain valid UTF-8";

ErrorText last_os_error() { return ErrorText{os_error_text(errno)}; }

// The kernel would stop a path at its first NUL byte and use a different file.
bool has_nul(const std::string& path) { return path.find('\0') != std::string::npos; }

// Opens without blocking (a FIFO without a peer must not hold a worker), insists on a regular
// file, then makes the descriptor blocking again for ordinary reads and writes.
Outcome<UniqueFd> open_regular(const std::string& path, int flags, mode_t mode = 0) {
  if (has_nul(path)) return ErrorText{os_error_text(EINVAL)};
  UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (!fd.valid()) return last_os_error();

  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return last_os_error();
  if (S_ISDIR(info.st_mode)) return ErrorText{os_error_text(EISDIR)};
  if (!S_ISREG(info.st_mode)) return ErrorText{os_error_text(EINVAL)};

  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return last_os_error();
  return fd;
}

Outcome<Done> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return last_os_error();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Done{};
}

Outcome<Done> close_checked(UniqueFd& fd) {
  if (fd.close() != 0 && errno != EINTR) return last_os_error();
  return Done{};
}

bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder part of a path as written, with its slash ("" for a bare name).
std::string folder_prefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

// The path that a chain of symbolic links finally names (which need not exist yet), so that a
// save replaces the link's target and the link stays. Other paths come back unchanged.
Outcome<std::string> follow_links(std::string path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) return last_os_error();
    if (static_cast<std::size_t>(got) >= target.size())
      return ErrorText{os_error_text(ENAMETOOLONG)};
    target.resize(static_cast<std::size_t>(got));
    path = target.starts_with('/') ? target : folder_prefix(path) + target;
  }
  return ErrorText{os_error_text(ELOOP)};
}

// The temporaries this process is writing at the moment, by name (their random part keeps
// names apart, however a folder is spelt): clearing a file's leftovers must never take one
// from under a save that is still under way.
std::mutex live_temporaries_mutex;
std::set<std::string> live_temporaries;

// Marks a temporary as in use for as long as it lives.
class LiveTemporary {
 public:
  explicit LiveTemporary(std::string path) : path_(std::move(path)) {
    const std::lock_guard lock(live_temporaries_mutex);
    live_temporaries.insert(path_);
  }
  ~LiveTemporary() {
    const std::lock_guard lock(live_temporaries_mutex);
    live_temporaries.erase(path_);
  }
  LiveTemporary(const LiveTemporary&) = delete;
  LiveTemporary& operator=(const LiveTemporary&) = delete;

 private:
  std::string path_;
};

bool is_live_temporary(const std::string& name) {
  const std::lock_guard lock(live_temporaries_mutex);
  return live_temporaries.contains(name);
}

constexpr std::size_t kSuffixDigits = 16;
constexpr std::string_view kTemporaryEnd = ".tmp";

struct TemporaryFile {
  std::string path;
  UniqueFd fd;
  std::unique_ptr<LiveTemporary> live;
};

// A new, hidden file beside `path`, created with `mode` before the umask (0666, like any new
// file, unless asked otherwise): ".<name>.<16 hex digits>.tmp". On failure, the errno of the
// refusal.
std::variant<TemporaryFile, int> create_temporary_beside(const std::string& path,
                                                         mode_t mode = 0666) {
  const std::string folder = folder_prefix(path);
  const std::string name = path.substr(folder.size());
  thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[kSuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    const std::string temp_name = "." + name + "." + suffix + std::string(kTemporaryEnd);
    std::string temp_path = folder + temp_name;
    auto live = std::make_unique<LiveTemporary>(temp_name);
    UniqueFd fd(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.valid()) return TemporaryFile{std::move(temp_path), std::move(fd), std::move(live)};
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Writes the file itself, for a folder that takes no new file: the room is taken first, so a
// full disk refuses the save before any byte changes, then the text goes over the former one,
// the rest is cut off and all of it reaches the disk. A crash part-way leaves a mixed file.
Outcome<Done> write_in_place(const std::string& path, std::string_view content) {
  auto opened = open_regular(path, O_WRONLY);
  if (auto* error = std::get_if<ErrorText>(&opened)) return *error;
  UniqueFd fd = std::move(std::get<UniqueFd>(opened));
  const auto size = static_cast<off_t>(content.size());
  if (size > 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    return last_os_error();
  }
  if (auto written = write_all(fd.get(), content); std::holds_alternative<ErrorText>(written)) {
    return written;
  }
  if (::ftruncate(fd.get(), size) != 0) return last_os_error();
  if (::fsync(fd.get()) != 0) return last_os_error();
  return close_checked(fd);
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Makes a rename durable; a folder that cannot be synced costs durability only.
void sync_folder_of(const std::string& path) {
  const std::string folder = folder_prefix(path);
  UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

std::string too_large_text(std::size_t limit) {
  return "الملف أكبر من أن يُفتح: الحد " + std::to_string(limit / (1024 * 1024)) + " ميغابايت";
}

Outcome<std::string> read_utf8_file(const std::string& path, std::size_t limit) {
  auto content = read_regular_file(path, limit);
  if (std::holds_alternative<ErrorText>(content)) return content;
  if (!text::is_valid_utf8(std::get<std::string>(content))) return ErrorText{kNotUtf8};
  return content;
}

Outcome<std::string> read_regular_file(const std::string& path, std::size_t limit) {
  auto opened = open_regular(path, O_RDONLY);
  if (auto* error = std::get_if<ErrorText>(&opened)) return *error;
  UniqueFd fd = std::move(std::get<UniqueFd>(opened));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return last_os_error();
  const auto reported = static_cast<std::size_t>(info.st_size < 0 ? 0 : info.st_size);
  if (reported > limit) return ErrorText{too_large_text(limit)};

  // Read into the string itself, to the end rather than up to the size (files of /proc report
  // 0). Every read asks for a whole chunk (/proc/self/pagemap refuses reads of odd sizes), so
  // the string ends at most a chunk past the limit, where a longer file is known as such.
  constexpr std::size_t kChunk = 64 * 1024;
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  const std::size_t cap = limit < most - kChunk ? limit + kChunk : most;
  std::string content;
  std::size_t filled = 0;
  content.resize(std::min(std::max(reported, kChunk), cap));
  for (;;) {
    if (content.size() - filled < kChunk) {
      // The size as reported is read: most files end there, which a read into a small buffer
      // shows without growing the string.
      if (filled == reported && reported > 0) {
        char probe[256];
        const ssize_t more = ::read(fd.get(), probe, sizeof probe);
        if (more < 0 && errno == EINTR) continue;
        if (more < 0) return last_os_error();
        if (more == 0) break;
        content.resize(std::min(filled + std::max(kChunk, filled / 2), cap));
        std::memcpy(content.data() + filled, probe, static_cast<std::size_t>(more));
        filled += static_cast<std::size_t>(more);
        if (filled > limit) return ErrorText{too_large_text(limit)};
        continue;
      }
      content.resize(std::min(filled + std::max(kChunk, filled / 2), cap));
    }
    const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return last_os_error();
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled > limit) return ErrorText{too_large_text(limit)};
  }
  content.resize(filled);
  return content;
}

std::string parent_of(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == '/') --end;  // "a/b/" names b
  const std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
  if (end == 0 || slash == std::string::npos) return {};
  std::size_t parent_end = slash;
  while (parent_end > 0 && path[parent_end - 1] == '/') --parent_end;
  return parent_end == 0 ? std::string{} : path.substr(0, parent_end);  // the root exists
}

Outcome<Done> create_folders(const std::string& path, mode_t mode) {
  if (path.empty()) return Done{};
  if (has_nul(path)) return ErrorText{os_error_text(EINVAL)};

  // Every prefix that ends a component, outermost first, then the whole path.
  std::vector<std::string> steps;
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/' && path[i - 1] != '/') steps.push_back(path.substr(0, i));
  }
  steps.push_back(path);

  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    if (::mkdir(steps[i].c_str(), last ? mode : 0777) == 0) continue;
    const int error = errno;
    if (is_folder(steps[i])) continue;
    return ErrorText{os_error_text(error == EEXIST ? ENOTDIR : error)};
  }
  return Done{};
}

// The common end of both replacements: the temporary file gets the content, reaches the disk
// and is renamed over the target, whose folder is then synced; any failure removes it.
Outcome<Done> finish_replacement(UniqueFd& fd, const std::string& temp_path,
                                 const std::string& path, std::string_view content,
                                 const std::function<void()>& before_rename) {
  auto fail = [&](ErrorText error) -> Outcome<Done> {
    ::unlink(temp_path.c_str());
    return error;
  };
  if (auto written = write_all(fd.get(), content); auto* error = std::get_if<ErrorText>(&written)) {
    return fail(*error);
  }
  if (::fsync(fd.get()) != 0) return fail(last_os_error());
  if (auto closed = close_checked(fd); auto* error = std::get_if<ErrorText>(&closed)) {
    return fail(*error);
  }
  if (before_rename) before_rename();
  if (::rename(temp_path.c_str(), path.c_str()) != 0) return fail(last_os_error());
  sync_folder_of(path);
  return Done{};
}

Outcome<Done> write_file_replacing(const std::string& given, std::string_view content,
                                   const std::function<void()>& before_rename) {
  if (has_nul(given)) return ErrorText{os_error_text(EINVAL)};
  auto followed = follow_links(given);
  if (auto* error = std::get_if<ErrorText>(&followed)) return *error;
  const std::string& path = std::get<std::string>(followed);

  // An existing file must pass the same checks as opening it for writing (type, permission),
  // so that a read-only file or a FIFO is refused as before and never replaced.
  std::optional<struct stat> former;
  if (struct stat seen{}; ::stat(path.c_str(), &seen) == 0 || errno != ENOENT) {
    auto opened = open_regular(path, O_WRONLY);
    if (auto* error = std::get_if<ErrorText>(&opened)) return *error;
    struct stat info {};
    if (::fstat(std::get<UniqueFd>(opened).get(), &info) != 0) return last_os_error();
    former = info;
  }

  // A file with other names (hard links) would be split from them by a rename: it is written
  // in place, so every name keeps showing the one file.
  if (former && former->st_nlink > 1) return write_in_place(path, content);

  auto created = create_temporary_beside(path);
  if (const int* code = std::get_if<int>(&created)) {
    // A writable file in a folder that takes no new file is still the learner's to save.
    if (former && (*code == EACCES || *code == EPERM)) return write_in_place(path, content);
    return ErrorText{os_error_text(*code)};
  }
  TemporaryFile& temp = std::get<TemporaryFile>(created);
  const std::string& temp_path = temp.path;
  UniqueFd& fd = temp.fd;
  auto fail = [&](ErrorText error) -> Outcome<Done> {
    ::unlink(temp_path.c_str());
    return error;
  };

  if (former) {
    // Owner first: changing it may clear set-id bits that the mode then restores. Only root
    // or the owner of a suitable group may change it; otherwise the saver owns the new file.
    if (former->st_uid != ::geteuid() || former->st_gid != ::getegid()) {
      // A refusal is expected and harmless here; only the mode below must hold.
      [[maybe_unused]] const int owner_kept = ::fchown(fd.get(), former->st_uid, former->st_gid);
    }
    if (::fchmod(fd.get(), former->st_mode & 07777) != 0) return fail(last_os_error());
  }
  return finish_replacement(fd, temp_path, path, content, before_rename);
}

bool is_save_temporary_of(std::string_view entry, std::string_view name) {
  const std::size_t fixed = 1 + name.size() + 1 + kSuffixDigits + kTemporaryEnd.size();
  if (name.empty() || entry.size() != fixed || entry[0] != '.') return false;
  if (entry.substr(1, name.size()) != name || entry[1 + name.size()] != '.') return false;
  const std::string_view digits = entry.substr(2 + name.size(), kSuffixDigits);
  for (const char c : digits) {
    if (!is_hex_digit(c)) return false;
  }
  return entry.ends_with(kTemporaryEnd);
}

void clear_save_leftovers(const std::string& given) {
  if (has_nul(given)) return;
  auto followed = follow_links(given);
  if (std::holds_alternative<ErrorText>(followed)) return;
  const std::string& path = std::get<std::string>(followed);
  const std::string folder = folder_prefix(path);
  const std::string name = path.substr(folder.size());
  if (name.empty()) return;

  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.empty() ? "." : folder.c_str()),
                                              ::closedir);
  if (!listing) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (is_save_temporary_of(entry->d_name, name)) leftovers.emplace_back(entry->d_name);
  }
  for (const std::string& leftover : leftovers) {
    const std::string leftover_path = folder + leftover;
    struct stat info {};
    // Only a file a save left: never a folder or a link of that name, never a live one.
    if (::lstat(leftover_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (is_live_temporary(leftover)) continue;
    ::unlink(leftover_path.c_str());
  }
}

Outcome<Done> replace_file_atomically(const std::string& path, std::string_view content,
                                      const std::function<void()>& before_rename) {
  if (has_nul(path)) return ErrorText{os_error_text(EINVAL)};
  // Private to its owner, as the file it replaces is.
  auto created = create_temporary_beside(path, 0600);
  if (const int* code = std::get_if<int>(&created)) return ErrorText{os_error_text(*code)};
  TemporaryFile& temp = std::get<TemporaryFile>(created);
  return finish_replacement(temp.fd, temp.path, path, content, before_rename);
}

}  // namespace zamlora::files
