// read_file_content, write_file_content and file_modified_at.
#include "files/file_commands.h"

#include <sys/stat.h>

#include <string>

#include "commands/answer_json.h"
#include "files/file_io.h"

namespace zamlora::files {

using commands::CommandAnswer;
using commands::ErrorText;
using commands::failure_answer;
using commands::null_answer;
using commands::text_answer;

// A save killed part-way leaves its temporary beside the learner's file; the next open or save
// of that file clears it.
CommandAnswer read_file_content(const std::string& path) {
  clear_save_leftovers(path);
  // Ill-formed UTF-8 is an error here, not replaced as in the folder listing, so a later save
  // cannot write replacement characters over the original bytes.
  auto content = read_utf8_file(path);
  if (std::holds_alternative<ErrorText>(content)) return failure_answer(content);
  return text_answer(std::move(std::get<std::string>(content)));
}

CommandAnswer file_modified_at(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link reports the time of its target.
  if (::stat(path.c_str(), &info) != 0) return null_answer();
  // 2 s and 500000 ns give 2000.5. For present-day times a double resolves about 0.0002 ms.
  const double ms = static_cast<double>(info.st_mtim.tv_sec) * 1000.0 +
                    static_cast<double>(info.st_mtim.tv_nsec) / 1e6;
  return CommandAnswer::success(nlohmann::json(ms).dump());
}

CommandAnswer write_file_content(const std::string& path, const std::string& content) {
  // The folders come first because the temporary is created beside the target. A bare file name
  // has an empty parent, which create_folders accepts as nothing to do.
  auto folders = create_folders(parent_of(path), 0777);
  if (std::holds_alternative<ErrorText>(folders)) return failure_answer(folders);
  clear_save_leftovers(path);
  auto written = write_file_replacing(path, content);
  if (std::holds_alternative<ErrorText>(written)) return failure_answer(written);
  return null_answer();
}

}  // namespace zamlora::files
