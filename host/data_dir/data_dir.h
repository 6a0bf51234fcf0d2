// The per-user application data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share, joined with the application identifier (config/identity.h).
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace zamlora::data_dir {

// The folder path, or the resolver's failure text when neither variable gives a base.
// Reads only the environment, anew on each call; the program reads it once, through
// fill_app_data_dir (data_dir/app_data_dir.h).
std::variant<std::filesystem::path, std::string> resolve_app_data_dir();

// Creates the folder private to the user (0700), with its missing parents; an existing folder
// is kept as it is. Failures are ignored: the parts that use the folder report their own.
// Every part that may create the folder first calls this, so that it never starts out open.
void create_app_data_dir(const std::filesystem::path& folder);

}  // namespace zamlora::data_dir
