#include "app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

namespace zamlora::app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kAnswer = '1';
constexpr auto kRetryPause = std::chrono::milliseconds(50);
constexpr const char* kLockFile = "instance.lock";

enum class Locked { kHeld, kHeldElsewhere, kNoLock };

// The lock on the folder's lock file, which holds across network namespaces. A folder that
// takes no lock file leaves the socket as the only guard.
Locked lock_folder(const std::filesystem::path& data_dir, files::UniqueFd& into) {
  files::UniqueFd fd(::open((data_dir / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd.valid()) return Locked::kNoLock;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? Locked::kHeldElsewhere : Locked::kNoLock;
  }
  into = std::move(fd);
  return Locked::kHeld;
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
  for (;;) {
    files::UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid()) return InstanceUnavailable{std::strerror(errno)};
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      if (::listen(listener.get(), SOMAXCONN) != 0)
        return InstanceUnavailable{std::strerror(errno)};
      files::UniqueFd lock;
      if (lock_folder(data_dir, lock) != Locked::kHeldElsewhere) {
        return InstanceHeld{std::move(listener), std::move(lock)};
      }
      // Held by a program this socket cannot reach: wait for it to end, as for one closing.
      if (Clock::now() >= deadline) {
        return InstanceUnavailable{
            "the data folder is held by a program in another network namespace", true};
      }
      std::this_thread::sleep_for(kRetryPause);
      continue;
    }
    if (errno != EADDRINUSE) return InstanceUnavailable{std::strerror(errno)};

    files::UniqueFd client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!client.valid()) return InstanceUnavailable{std::strerror(errno)};
    if (::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      someone_holds = true;
      // Anyone may take a name of the abstract namespace: only this user's program counts.
      if (!peer_is_this_user(client.get())) {
        return InstanceUnavailable{"the data folder's name is held by another user's process"};
      }
      if (await_answer(client.get(), deadline) == Asked::kAnswered) return InstanceForwarded{};
    }
    // Refused (bound, not yet listening), or closed unanswered by a program on its way out:
    // try again until it has gone or the time is up.
    if (Clock::now() >= deadline) {
      return InstanceUnavailable{"the program already running on this data folder does not answer",
                                 someone_holds};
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
