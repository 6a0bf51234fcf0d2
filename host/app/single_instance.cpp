#include "app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace zamlora::app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kAnswer = '1';
constexpr auto kRetryPause = std::chrono::milliseconds(50);
constexpr const char* kLockFile = "instance.lock";

enum class Locked { kHeld, kHeldElsewhere, kNoLock };

struct FolderLock {
  Locked state = Locked::kNoLock;
  std::string why;   // kNoLock: why not; kHeld: what had to be done to take it, if anything
  std::string told;  // kNoLock: the reason in Arabic, for the learner
};

std::string error_text(int error) { return std::strerror(error); }

// The reason the learner reads when the lock file cannot be made or locked, by its error.
std::string arabic_reason(int error, const std::filesystem::path& path) {
  const std::string folder = path.parent_path().string();
  switch (error) {
    case EACCES:
    case EPERM:
      return "لا يملك البرنامج إذنا بالكتابة في مجلد البيانات " + folder +
             ". أصلح صلاحيات المجلد ثم أعد التشغيل.";
    case EROFS:
      return "مجلد البيانات " + folder + " على قرص للقراءة فقط.";
    case ENOSPC:
    case EDQUOT:
      return "لا مساحة باقية في القرص الذي فيه مجلد البيانات " + folder + ".";
    case ENOLCK:
    case EINVAL:
    case EOPNOTSUPP:
      return "نظام الملفات الذي فيه مجلد البيانات " + folder + " لا يقبل قفل الملفات.";
    case ENOTEMPTY:
    case EEXIST:
      return "في مكان ملف القفل " + path.string() +
             " مجلد فيه ملفات. انقله أو احذفه ثم أعد التشغيل.";
    default:
      return "تعذر فتح ملف القفل " + path.string() + " (خطأ من نظام الملفات رقم " +
             std::to_string(error) + ").";
  }
}

FolderLock no_lock(std::string why, int error, const std::filesystem::path& path) {
  return {Locked::kNoLock, std::move(why), arabic_reason(error, path)};
}

Locked flock_now(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Locked::kHeld;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Locked::kHeldElsewhere : Locked::kNoLock;
  }
}

// Whether the system lists a lock on the file (any process, any namespace): /proc/locks
// names each lock's file as major:minor:inode. Empty when the list cannot be read.
std::optional<bool> listed_as_locked(const struct stat& file) {
  std::ifstream locks("/proc/locks");
  if (!locks) return std::nullopt;
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      unsigned major_id = 0;
      unsigned minor_id = 0;
      unsigned long long inode = 0;
      char end = 0;
      if (std::sscanf(word.c_str(), "%x:%x:%llu%c", &major_id, &minor_id, &inode, &end) == 3 &&
          major_id == major(file.st_dev) && minor_id == minor(file.st_dev) &&
          inode == file.st_ino) {
        return true;
      }
    }
  }
  return false;
}

// What stands at the lock's path and is not this user's lock file: one of another owner that
// this user cannot open (left by a start as root under sudo -E), a link (never followed, so
// nothing outside the folder is touched or made), a folder, anything but a file. The folder
// is this user's, so a new file of this user's takes its place, locked before it is renamed
// in. Not while a lock is listed on what stands there (or where a link points): its holder
// still runs.
FolderLock replace_lock_file(const std::filesystem::path& path, const std::string& cannot,
                             int open_error, files::UniqueFd& into) {
  struct stat old {};
  // Nothing there (the folder takes no new file), or a file of this user's own it may not open.
  if (::lstat(path.c_str(), &old) != 0 || (S_ISREG(old.st_mode) && old.st_uid == ::geteuid())) {
    return no_lock(cannot, open_error, path);
  }
  for (const bool through_link : {false, true}) {
    struct stat seen = old;
    if (through_link && (!S_ISLNK(old.st_mode) || ::stat(path.c_str(), &seen) != 0)) continue;
    const auto locked = listed_as_locked(seen);
    if (!locked) {
      return {Locked::kNoLock, cannot + " and the system's list of locks cannot be read",
              "تعذرت قراءة قائمة الأقفال في النظام (/proc/locks)، فلا يعرف البرنامج إن كان "
              "برنامج آخر يستعمل ملف القفل " +
                  path.string() + "."};
    }
    if (*locked) return {Locked::kHeldElsewhere, {}, {}};
  }
  std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX"));
  files::UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return no_lock(cannot + " nor replaced: " + error_text(errno), errno, path);
  // A folder cannot be renamed over: an empty one is removed first, one with files stays.
  const bool in_place = flock_now(fd.get()) == Locked::kHeld &&
                        (!S_ISDIR(old.st_mode) || ::rmdir(path.c_str()) == 0) &&
                        ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!in_place) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return no_lock(cannot + " nor replaced: " + error_text(error), error, path);
  }
  into = std::move(fd);
  return {Locked::kHeld, cannot + ": replaced it with one of this user's", {}};
}

// The lock on the folder's lock file, which holds across network namespaces. A file this
// user may only read still takes the lock; anything else that is not this user's file, or
// cannot be opened, is replaced where the folder allows it.
FolderLock lock_folder(const std::filesystem::path& data_dir, files::UniqueFd& into) {
  const std::filesystem::path path = data_dir / kLockFile;
  const std::string name = "the data folder's lock file " + path.string();
  for (int attempt = 0; attempt < 3; ++attempt) {
    files::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    int open_error = fd.valid() ? 0 : errno;
    if (!fd.valid() && (open_error == EACCES || open_error == EPERM)) {
      fd = files::UniqueFd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
      // No file there: the folder refused the new one, which is the reason.
      if (!fd.valid() && errno != ENOENT) open_error = errno;
    }
    struct stat opened {};
    if (fd.valid() && (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))) {
      fd = files::UniqueFd();
      open_error = ENXIO;
    }
    FolderLock taken;
    if (fd.valid()) {
      taken.state = flock_now(fd.get());
      if (taken.state == Locked::kNoLock) {
        const int error = errno;
        taken = no_lock(name + " cannot be locked (" + error_text(error) + ")", error, path);
      }
    } else if (open_error == EACCES || open_error == EPERM || open_error == ELOOP ||
               open_error == EISDIR || open_error == ENXIO) {
      const std::string what = open_error == ENXIO   ? "is not a file"
                               : open_error == ELOOP ? "is a link"
                                                     : "cannot be opened";
      const std::string cannot =
          name + " " + what +
          (what == "cannot be opened" ? " (" + error_text(open_error) + ")" : std::string());
      taken = replace_lock_file(path, cannot, open_error, fd);
    } else {
      return no_lock(name + " cannot be opened (" + error_text(open_error) + ")", open_error, path);
    }
    if (taken.state != Locked::kHeld) return taken;
    // The lock counts only on the file that stands at the path: a start in another namespace
    // may have replaced it meanwhile.
    struct stat held {};
    struct stat standing {};
    if (::fstat(fd.get(), &held) == 0 && ::lstat(path.c_str(), &standing) == 0 &&
        held.st_dev == standing.st_dev && held.st_ino == standing.st_ino) {
      into = std::move(fd);
      return taken;
    }
  }
  return {Locked::kNoLock, name + " keeps being replaced by another program",
          "ملف القفل " + path.string() + " يستبدل مرة بعد مرة من برنامج آخر."};
}

// FNV-1a: stable from build to build, which std::hash need not be.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::filesystem::path canonical_or_given(const std::filesystem::path& folder) {
  std::error_code error;
  auto canonical = std::filesystem::weakly_canonical(folder, error);
  return error ? folder : canonical;
}

sockaddr_un address_of(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Abstract: a NUL first, then the name (not NUL-terminated).
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

bool peer_is_this_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

enum class Asked { kAnswered, kRefused, kClosed, kNoAnswer };

// Waits for the holder's one-byte answer on a connected socket.
Asked await_answer(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Asked::kNoAnswer;
    pollfd watch{fd, POLLIN, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Asked::kNoAnswer;
    char byte = 0;
    const ssize_t got = ::read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    return got == 1 && byte == kAnswer ? Asked::kAnswered : Asked::kClosed;
  }
}

// The folder's lock, waiting up to the deadline for a holder this start cannot reach to end.
InstanceClaim hold_folder(const std::filesystem::path& data_dir, files::UniqueFd listener,
                          Clock::time_point deadline, const std::string& note) {
  for (;;) {
    files::UniqueFd lock;
    const FolderLock taken = lock_folder(data_dir, lock);
    if (taken.state == Locked::kHeld) {
      std::string said = taken.why;
      if (!note.empty()) said += (said.empty() ? "" : "; ") + note;
      return InstanceHeld{std::move(listener), std::move(lock), said};
    }
    if (taken.state == Locked::kNoLock) return InstanceUnavailable{taken.why, false, taken.told};
    if (Clock::now() >= deadline) {
      return InstanceUnavailable{
          "the data folder is held by a program in another network namespace", true, {}};
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace

std::string instance_name(const std::filesystem::path& data_dir) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(fnv1a(canonical_or_given(data_dir).string())));
  return std::string("com.qelt.zamlora.instance.") + hash;
}

InstanceClaim claim_instance(const std::filesystem::path& data_dir,
                             std::chrono::milliseconds wait) {
  socklen_t length = 0;
  const sockaddr_un address = address_of(instance_name(data_dir), length);
  const auto deadline = Clock::now() + wait;
  bool someone_holds = false;
  // Holds the folder through its lock alone once the socket cannot serve (a later start
  // then cannot bring this window forward, but never runs beside it).
  const auto lock_alone = [&](const std::string& why) {
    const std::string note = "no later start can bring this window forward: " + why;
    return hold_folder(data_dir, files::UniqueFd(), deadline, note);
  };
  for (;;) {
    files::UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid()) return lock_alone(error_text(errno));
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      if (::listen(listener.get(), SOMAXCONN) != 0) return lock_alone(error_text(errno));
      return hold_folder(data_dir, std::move(listener), deadline, {});
    }
    if (errno != EADDRINUSE) return lock_alone(error_text(errno));

    files::UniqueFd client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!client.valid()) return lock_alone(error_text(errno));
    if (::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      someone_holds = true;
      // Anyone may take a name of the abstract namespace: only this user's program counts.
      if (!peer_is_this_user(client.get())) {
        return lock_alone("the data folder's name is held by another user's process");
      }
      if (await_answer(client.get(), deadline) == Asked::kAnswered) return InstanceForwarded{};
    }
    // Refused (bound, not yet listening), or closed unanswered by a program on its way out:
    // try again until it has gone or the time is up.
    if (Clock::now() >= deadline) {
      if (!someone_holds) return lock_alone("the data folder's name is taken and never answers");
      return InstanceUnavailable{
          "the program already running on this data folder does not answer", true, {}};
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

bool take_instance_request(int listener, bool answer) {
  files::UniqueFd client(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (!client.valid()) return false;
  if (!answer || !peer_is_this_user(client.get())) return false;
  // One byte into an empty socket buffer: never blocks.
  return ::send(client.get(), &kAnswer, 1, MSG_NOSIGNAL) == 1;
}

}  // namespace zamlora::app
