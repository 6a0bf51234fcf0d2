// The one data folder cell.
#include "data_dir/app_data_dir.h"

#include <mutex>
#include <optional>
#include <utility>

#include "data_dir/data_dir.h"

namespace zamlora::data_dir {

namespace {

// One mutex guards one optional that is built on first use. A failure text fills it just as a
// folder does, so a failed resolution is not tried again.
constexpr const char* kNotResolvedText = "the per-user data folder was not resolved at start";

struct Cell {
  std::mutex lock;
  std::optional<AppDataDir> value;
};

Cell& cell() {
  static Cell instance;
  return instance;
}

}  // namespace

AppDataDir fill_app_data_dir() {
  Cell& c = cell();
  std::lock_guard guard(c.lock);
  if (!c.value) c.value = resolve_app_data_dir();
  // The copy is made while the guard still holds the lock, so a concurrent refill cannot change it
  // midway.
  return *c.value;
}

AppDataDir app_data_dir() {
  Cell& c = cell();
  std::lock_guard guard(c.lock);
  if (!c.value) return std::string{kNotResolvedText};
  return *c.value;
}

void refill_app_data_dir(AppDataDir value) {
  Cell& c = cell();
  std::lock_guard guard(c.lock);
  c.value = std::move(value);
}

}  // namespace zamlora::data_dir
