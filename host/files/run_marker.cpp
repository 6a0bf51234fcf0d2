#include "files/run_marker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/unique_fd.h"

namespace zamlora::files {

bool mark_running(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kRunMarkerFile;
  const UniqueFd made(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  return !made.valid() && errno == EEXIST;
}

void mark_ended(const std::filesystem::path& data_dir) {
  ::unlink((data_dir / kRunMarkerFile).c_str());
}

}  // namespace zamlora::files
