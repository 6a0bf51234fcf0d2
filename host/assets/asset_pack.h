// Packing files into the asset table's blob and index; used by the build-time generator and
// by tests that need a table of their own.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_format.h"

namespace zamlora::assets {

struct PackedTable {
  std::vector<AssetRecord> index;
  std::string blob;
};

// Compresses each file (key -> bytes) with brotli; the index comes out sorted by key bytes.
PackedTable pack_assets(const std::map<std::string, std::string>& files, int quality = 9);

// Every regular file under root, keyed "/" + its relative path with "/" separators.
std::map<std::string, std::string> read_asset_tree(const std::filesystem::path& root);

}  // namespace zamlora::assets
