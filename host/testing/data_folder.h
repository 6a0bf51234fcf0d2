// The data folder cell refilled from the environment as it is now, as start-up fills it once;
// for tests that set XDG_DATA_HOME or HOME case by case in one process.
#pragma once

namespace zamlora::test {

void refill_data_folder_from_env();

}  // namespace zamlora::test
