// The layout of the embedded asset table, shared by the build-time generator and the reader:
// one blob holding every key and every brotli stream, and an index of fixed-size records
// sorted by key bytes.
#pragma once

#include <cstdint>

namespace zamlora::assets {

// One entry of the index. Offsets count from the start of the blob.
struct AssetRecord {
  std::uint32_t key_offset;
  std::uint32_t key_size;
  std::uint32_t data_offset;
  std::uint32_t data_size;  // compressed bytes
  std::uint32_t raw_size;   // bytes after decompression
};
static_assert(sizeof(AssetRecord) == 20);

}  // namespace zamlora::assets
