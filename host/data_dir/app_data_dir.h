// The process-wide data folder: resolved once at start into one cell that every reader (the
// cache, the emergency copy, the page's storage check) reads, so that all of them use the
// same folder, or report the same failure, for the life of the program.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace zamlora::data_dir {

// The folder, or the text saying why there is none.
using AppDataDir = std::variant<std::filesystem::path, std::string>;

// Resolves the folder from the environment into the cell unless it holds a value already;
// the first value stays. The stored value.
AppDataDir fill_app_data_dir();

// The stored value; before the start filled it, a failure text saying so.
AppDataDir app_data_dir();

// For tests, which change the environment between cases in one process: replaces the stored
// value with the one given.
void refill_app_data_dir(AppDataDir value);

}  // namespace zamlora::data_dir
