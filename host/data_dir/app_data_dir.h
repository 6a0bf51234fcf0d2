// The process-wide application data folder the cache database lives in: unset at start,
// set at most once by the set-up hook, read by every open of the cache database.
#pragma once

#include <filesystem>
#include <optional>

namespace zamlora::data_dir {

// Stores the folder unless one is stored already; the first value stays. True when this call
// stored it.
bool set_app_data_dir(std::filesystem::path folder);

// The stored folder, or nothing while it was never set.
std::optional<std::filesystem::path> app_data_dir();

}  // namespace zamlora::data_dir
