// APP_DATA_DIR: the per-user data folder as the set-up hook found it, set at most once and
// read from any thread afterwards (the cache opens its database there).
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

namespace zamlora::app {

// A path cell that can be set once; later attempts keep the first value.
class SetOncePath {
 public:
  // True when this call set the value.
  bool set(std::filesystem::path path);
  // The value, or an empty path while unset.
  const std::filesystem::path& get() const;

 private:
  std::once_flag once_;
  std::unique_ptr<const std::filesystem::path> value_;
  std::atomic<const std::filesystem::path*> published_{nullptr};
};

// The process-wide cell.
SetOncePath& app_data_dir_cell();
// Shorthand for app_data_dir_cell().get(): empty until the set-up hook has run and found a folder.
const std::filesystem::path& app_data_dir();

}  // namespace zamlora::app
