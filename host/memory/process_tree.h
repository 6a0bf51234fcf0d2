// The resident memory of a process's descendants, read from a /proc tree. WebKit's web
// processes are the host's children, or deeper when a sandbox helper starts them; other
// programs the host starts (the system's handler for a link, say) must not count.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zamlora::memory {

// What one /proc/<pid>/stat text tells about its process.
struct ProcessStat {
  long pid = 0;
  long parent = 0;
  std::uint64_t resident_pages = 0;
  std::string name;  // the command name, as the kernel cuts it (15 bytes)
};

// Nullopt when the text is not a stat line (cut short, or no command name in parentheses).
std::optional<ProcessStat> parse_stat(std::string_view text);

// The whole text of an open stat file; nullopt when the read fails (ESRCH once its process
// has ended) or runs past any stat line's length.
std::optional<std::string> read_stat_file(int fd);

// The resident bytes of the processes below `root` whose command name begins with
// `name_prefix` (every one for an empty prefix; root itself never). The whole tree is walked,
// so a process that does not count still leads to those below it. Processes that end while
// the tree is read are left out; nullopt when `proc` cannot be listed at all.
std::optional<std::uint64_t> descendants_resident_bytes(const std::filesystem::path& proc,
                                                        long root, std::uint64_t page_size,
                                                        std::string_view name_prefix = {});

}  // namespace zamlora::memory
