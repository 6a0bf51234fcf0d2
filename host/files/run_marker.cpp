/*
 * Keeps one fact between runs in the existence of an empty file: mark_running creates it at the
 * start and mark_ended removes it after a clean end. Creation with O_EXCL tests for a marker and
 * puts one in a single step, so EEXIST means the name was taken. A regular file there then tells
 * of an unclean end; anything else is replaced or noted.
 */
#include "files/run_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/unique_fd.h"

namespace zamlora::files {

namespace {

int make_marker(const std::filesystem::path& path) {
  const UniqueFd made(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  return made.valid() ? 0 : errno;
}

}  // namespace

RunMark mark_running(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kRunMarkerFile;
  int error = make_marker(path);
  if (error != EEXIST) return {};
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) != 0) return {};
  // The old marker stays and serves this run too, until mark_ended.
  if (S_ISREG(standing.st_mode)) return {true, {}};
  // rmdir takes only an empty folder; one with files stays and its error goes into the note.
  const int removed = S_ISDIR(standing.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  error = removed == 0 ? make_marker(path) : errno;
  if (error == 0) return {};
  return {false, "the marker of a running program, " + path.string() +
                     ", is not a file and cannot be replaced (" + std::strerror(error) +
                     "): an unclean end of this run will not be told"};
}

void mark_ended(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kRunMarkerFile;
  struct stat standing {};
  // Only the marker this run put: a folder or link in its place stays as it is.
  if (::lstat(path.c_str(), &standing) == 0 && S_ISREG(standing.st_mode)) ::unlink(path.c_str());
}

}  // namespace zamlora::files
