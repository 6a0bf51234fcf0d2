// The page's file commands: read one text file, write one text file.
#pragma once

#include <string>

#include "commands/command.h"

namespace zamlora::files {

using commands::CommandAnswer;

// The file's whole text, unchanged (a byte-order mark and CRLF stay), as a JSON string.
CommandAnswer read_file_content(const std::string& path);

// When the file last changed, in milliseconds since 1970 with the nanoseconds kept as the
// fraction, or null when its attributes cannot be read (gone, refused): the restore of the
// emergency copy asks whether a file changed after the copy was taken.
CommandAnswer file_modified_at(const std::string& path);

// Creates the missing parent folders, then replaces the file whole (see write_file_replacing);
// answers null.
CommandAnswer write_file_content(const std::string& path, const std::string& content);

}  // namespace zamlora::files
