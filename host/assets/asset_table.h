// The read-only table of compressed front-end files: a view of the index and blob that the
// executable carries, with the lookup that decompresses one entry.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assets/asset_format.h"

namespace zamlora::assets {

class AssetTable {
 public:
  AssetTable() = default;
  AssetTable(std::span<const AssetRecord> index, std::span<const std::byte> blob)
      : index_(index), blob_(blob) {}

  // The decompressed bytes of the entry with exactly this key; nothing when the key is absent,
  // an entry lies outside the blob, or its stream does not decompress to its recorded size.
  std::optional<std::string> lookup(std::string_view key) const;

  std::size_t size() const { return index_.size(); }
  // Keys in table order (byte order), for tests and tools.
  std::string_view key_at(std::size_t position) const;

 private:
  std::span<const AssetRecord> index_;
  std::span<const std::byte> blob_;
};

}  // namespace zamlora::assets
