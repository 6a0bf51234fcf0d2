// The resident memory of a process's descendants, read from a /proc tree. WebKit's web and
// network processes are the host's children, or deeper when a sandbox helper starts them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zamlora::memory {

// What one /proc/<pid>/stat text tells about its process.
struct ProcessStat {
  long pid = 0;
  long parent = 0;
  std::uint64_t resident_pages = 0;
};

// Nullopt when the text is not a stat line (cut short, or no command name in parentheses).
std::optional<ProcessStat> parse_stat(std::string_view text);

// The resident bytes of every process below `root` (root itself not counted). Processes that
// end while the tree is read are left out; nullopt when `proc` cannot be listed at all.
std::optional<std::uint64_t> descendants_resident_bytes(const std::filesystem::path& proc,
                                                        long root, std::uint64_t page_size);

}  // namespace zamlora::memory
