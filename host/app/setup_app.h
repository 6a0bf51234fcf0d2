// The set-up hook: finds and creates the per-user data folder, remembers it in APP_DATA_DIR
// (the cache's set-once cell) and opens the cache database once. Never fails.
#pragma once

#include <filesystem>
#include <functional>

namespace zamlora::app {

// `remember` stores the folder once (the process's APP_DATA_DIR unless a test passes its own).
void setup_app(const std::function<void(std::filesystem::path)>& remember);
void setup_app();

}  // namespace zamlora::app
