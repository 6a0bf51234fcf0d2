// The check that the page's storage can be kept: the same folder the shell gives WebKit.
#include "files/page_storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <variant>

#include "commands/answer_json.h"
#include "data_dir/app_data_dir.h"
#include "data_dir/data_dir.h"
#include "files/file_io.h"
#include "files/os_error.h"

namespace zamlora::files {

using commands::CommandAnswer;
using commands::ErrorText;
using commands::failure_answer;
using commands::null_answer;

CommandAnswer check_page_storage() {
  const data_dir::AppDataDir resolved = data_dir::app_data_dir();
  if (const auto* failure = std::get_if<std::string>(&resolved))
    return CommandAnswer::failure(*failure);
  const auto& data_dir = std::get<std::filesystem::path>(resolved);
  // Comes first because create_folders gives 0700 to the last folder alone: a data folder it had
  // to create on the way would get 0777 before the umask.
  data_dir::create_app_data_dir(data_dir);
  const std::string folder = (data_dir / kPageStorageFolder / "data").string();
  auto created = create_folders(folder, 0700);
  if (std::holds_alternative<ErrorText>(created)) return failure_answer(created);

  std::string probe = folder + "/.write-check-XXXXXX";
  // An existing folder passes create_folders even when it refuses new files, so creating one is
  // the real test. mkstemp puts the name it chose over the six X's in probe, and unlink needs that
  // name.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return CommandAnswer::failure(os_error_text(errno));
  ::close(fd);
  ::unlink(probe.c_str());
  return null_answer();
}

}  // namespace zamlora::files
