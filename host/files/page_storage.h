// Whether the data folder can hold the page's own storage (its local storage among it). WebKit
// keeps it under <data folder>/webview/data; where it cannot, it keeps every write in memory
// only and tells the page nothing, so the page asks.
#pragma once

#include "commands/command.h"

namespace zamlora::files {

using commands::CommandAnswer;

// The folder under the data folder that the web view's storage is given.
inline constexpr const char* kPageStorageFolder = "webview";

// Creates the storage's folder if needed and writes and removes a file in it: null when that
// works, else the system's failure text.
CommandAnswer check_page_storage();

}  // namespace zamlora::files
