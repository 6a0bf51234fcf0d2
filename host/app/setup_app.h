// The set-up hook: finds and creates the per-user data folder, remembers it in APP_DATA_DIR
// and opens the cache database once. Never fails.
#pragma once

#include "app/app_data_dir.h"

namespace zamlora::app {

void setup_app(SetOncePath& data_dir_cell);
inline void setup_app() { setup_app(app_data_dir_cell()); }

}  // namespace zamlora::app
