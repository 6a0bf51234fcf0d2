// The set-once data-folder cell.
#include "app/app_data_dir.h"

namespace zamlora::app {

bool SetOncePath::set(std::filesystem::path path) {
  bool stored = false;
  // A second caller arriving meanwhile waits here until the first has published, then returns
  // false and its path is dropped.
  std::call_once(once_, [&] {
    value_ = std::make_unique<const std::filesystem::path>(std::move(path));
    // Release pairs with the acquire in get(): a thread that sees the pointer also sees the
    // finished path.
    published_.store(value_.get(), std::memory_order_release);
    stored = true;
  });
  return stored;
}

const std::filesystem::path& SetOncePath::get() const {
  static const std::filesystem::path kEmpty;
  const std::filesystem::path* value = published_.load(std::memory_order_acquire);
  return value ? *value : kEmpty;
}

SetOncePath& app_data_dir_cell() {
  static SetOncePath cell;
  return cell;
}

const std::filesystem::path& app_data_dir() { return app_data_dir_cell().get(); }

}  // namespace zamlora::app
