// Reads every /proc/<pid>/stat once per sample: the parent links give the tree, field 24 the
// resident pages. The whole map is read before the tree is walked, as pids wrap around and a
// child may well have a lower pid than its parent. Processes end at any moment while it is
// read, so every step is a system call whose failure is a value: a stream would throw
// (ESRCH on a stat file whose process has just ended) out of the GLib timer that samples.
#include "memory/process_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zamlora::memory {

namespace {

template <typename Number>
std::optional<Number> parse_number(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The fields after the command name, which may itself hold blanks and parentheses.
std::vector<std::string_view> fields_after_name(std::string_view text) {
  std::vector<std::string_view> fields;
  const auto close = text.rfind(')');
  if (close == std::string_view::npos) return fields;
  std::string_view rest = text.substr(close + 1);
  while (!rest.empty()) {
    const auto start = rest.find_first_not_of(" \n");
    if (start == std::string_view::npos) break;
    rest = rest.substr(start);
    const auto end = rest.find_first_of(" \n");
    fields.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest = rest.substr(end);
  }
  return fields;
}

// A stat line is well under a kilobyte; anything past this bound is not one.
constexpr std::size_t kStatLimit = 64 * 1024;

// The stat file of one pid folder, read relative to the open /proc folder.
std::optional<std::string> read_pid_stat(int proc_fd, const char* pid) {
  const std::string relative = std::string(pid) + "/stat";
  const int fd = ::openat(proc_fd, relative.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto text = read_stat_file(fd);
  ::close(fd);
  return text;
}

}  // namespace

std::optional<std::string> read_stat_file(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;  // ESRCH: the process ended after the open
    }
    if (got == 0) return text;
    text.append(chunk, static_cast<std::size_t>(got));
    if (text.size() > kStatLimit) return std::nullopt;
  }
}

std::optional<ProcessStat> parse_stat(std::string_view text) {
  // Field 1 is the pid, field 2 the name in parentheses, then field 3 onwards.
  constexpr std::size_t kParentField = 4;
  constexpr std::size_t kResidentField = 24;
  const auto open = text.find(" (");
  const auto close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return std::nullopt;
  }
  const auto fields = fields_after_name(text);
  if (fields.size() <= kResidentField - 3) return std::nullopt;
  const auto pid = parse_number<long>(text.substr(0, open));
  const auto parent = parse_number<long>(fields[kParentField - 3]);
  const auto resident = parse_number<long long>(fields[kResidentField - 3]);
  if (!pid || !parent || !resident) return std::nullopt;
  return ProcessStat{*pid, *parent, *resident < 0 ? 0 : static_cast<std::uint64_t>(*resident),
                     std::string(text.substr(open + 2, close - open - 2))};
}

std::optional<std::uint64_t> descendants_resident_bytes(const std::filesystem::path& proc,
                                                        long root, std::uint64_t page_size,
                                                        std::string_view name_prefix) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(proc.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  const int proc_fd = ::dirfd(listing.get());

  std::unordered_map<long, std::vector<ProcessStat>> children;  // by parent pid
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (entry == nullptr) {
      if (errno != 0) return std::nullopt;
      break;
    }
    if (!parse_number<long>(entry->d_name)) continue;
    const auto text = read_pid_stat(proc_fd, entry->d_name);
    if (!text) continue;  // ended while we looked
    if (auto stat = parse_stat(*text)) children[stat->parent].push_back(*stat);
  }

  std::uint64_t total = 0;
  std::vector<long> pending{root};
  std::unordered_set<long> seen{root};
  while (!pending.empty()) {
    const long parent = pending.back();
    pending.pop_back();
    const auto found = children.find(parent);
    if (found == children.end()) continue;
    for (const ProcessStat& child : found->second) {
      if (!seen.insert(child.pid).second) continue;  // a reused pid never loops
      if (child.name.starts_with(name_prefix)) total += child.resident_pages * page_size;
      pending.push_back(child.pid);
    }
  }
  return total;
}

}  // namespace zamlora::memory
