#include "testing/data_folder.h"

#include "data_dir/app_data_dir.h"
#include "data_dir/data_dir.h"

namespace zamlora::test {

void refill_data_folder_from_env() {
  data_dir::refill_app_data_dir(data_dir::resolve_app_data_dir());
}

}  // namespace zamlora::test
