// The set-once data folder cell.
#include "data_dir/app_data_dir.h"

#include <mutex>
#include <utility>

namespace zamlora::data_dir {

namespace {

struct Cell {
  std::mutex lock;
  std::optional<std::filesystem::path> folder;
};

Cell& cell() {
  static Cell instance;
  return instance;
}

}  // namespace

bool set_app_data_dir(std::filesystem::path folder) {
  Cell& c = cell();
  std::lock_guard guard(c.lock);
  if (c.folder) return false;
  c.folder = std::move(folder);
  return true;
}

std::optional<std::filesystem::path> app_data_dir() {
  Cell& c = cell();
  std::lock_guard guard(c.lock);
  return c.folder;
}

}  // namespace zamlora::data_dir
