// The check that the page's storage can be kept: the same folder the shell gives WebKit.
#include "bridge/page_storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/data_dir.h"
#include "bridge/answer_json.h"
#include "bridge/file_io.h"
#include "bridge/os_error.h"

namespace zamlora::bridge {

CommandAnswer check_page_storage() {
  auto resolved = app::resolve_app_data_dir();
  if (auto* failure = std::get_if<std::string>(&resolved)) return CommandAnswer::failure(*failure);
  const auto& data_dir = std::get<std::filesystem::path>(resolved);
  app::create_app_data_dir(data_dir);
  const std::string folder = (data_dir / kPageStorageFolder / "data").string();
  auto created = create_folders(folder, 0700);
  if (std::holds_alternative<ErrorText>(created)) return failure_answer(created);

  std::string probe = folder + "/.write-check-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return CommandAnswer::failure(os_error_text(errno));
  ::close(fd);
  ::unlink(probe.c_str());
  return null_answer();
}

}  // namespace zamlora::bridge
