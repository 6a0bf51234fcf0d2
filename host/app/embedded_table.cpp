// The asset table that the build linked into the executable (see the generated assets.S).
#include "app/app_context.h"

extern "C" {
extern const std::byte zamlora_asset_blob[];
extern const std::byte zamlora_asset_blob_end[];
extern const zamlora::assets::AssetRecord zamlora_asset_index[];
extern const zamlora::assets::AssetRecord zamlora_asset_index_end[];
}

namespace zamlora::app {

assets::AssetTable embedded_asset_table() {
  return assets::AssetTable({zamlora_asset_index, zamlora_asset_index_end},
                            {zamlora_asset_blob, zamlora_asset_blob_end});
}

}  // namespace zamlora::app
