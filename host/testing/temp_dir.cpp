// mkdtemp for a name no other test process can take; removal restores owner access first.
#include "testing/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace zamlora::test {

namespace fs = std::filesystem;

namespace {

std::filesystem::path system_temp_folder() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

// Gives every folder below `path` owner access again, so that removal can go through.
void restore_access(const fs::path& path) {
  std::error_code ignored;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(
           path, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
}

}  // namespace

TempDir::TempDir() : TempDir(system_temp_folder()) {}

TempDir::TempDir(const fs::path& parent) {
  std::string pattern = (parent / "zamlora-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot create a temporary folder in " + parent.string());
  }
  path_ = std::move(pattern);
}

TempDir::~TempDir() {
  if (!owned_) return;
  restore_access(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path TempDir::release() {
  owned_ = false;
  return path_;
}

}  // namespace zamlora::test
