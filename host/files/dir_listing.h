// The page's folder listing: one level, folders first, then names in byte order.
#pragma once

#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/outcome.h"

namespace zamlora::files {

using commands::CommandAnswer;
using commands::Outcome;

struct DirEntryInfo {
  std::string name;     // the entry's own name, ill-formed UTF-8 shown as U+FFFD
  std::string path;     // the folder path as given, joined with the name
  bool is_dir = false;  // a real folder; a link to a folder is not one
};

// The folder path joined with a name: a "/" between them unless the path already ends in one.
std::string join_entry_path(const std::string& folder, const std::string& name);

// The sorted entries, without "." and "..".
Outcome<std::vector<DirEntryInfo>> list_dir(const std::string& path);

// The listing as a JSON array of {"name","path","is_dir"} objects, keys in that order.
CommandAnswer list_dir_entries(const std::string& path);

}  // namespace zamlora::files
