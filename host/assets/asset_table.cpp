// Lookup in the compressed asset table: a binary search over the sorted index, then one
// brotli decompression of the entry found.
#include "assets/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>

namespace zamlora::assets {

namespace {

std::optional<std::string_view> slice(std::span<const std::byte> blob, std::uint32_t offset,
                                      std::uint32_t size) {
  if (offset > blob.size() || size > blob.size() - offset) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(blob.data()) + offset, size);
}

}  // namespace

std::string_view AssetTable::key_at(std::size_t position) const {
  const AssetRecord& record = index_[position];
  return slice(blob_, record.key_offset, record.key_size).value_or(std::string_view{});
}

std::optional<std::string> AssetTable::lookup(std::string_view key) const {
  const auto found = std::lower_bound(
      index_.begin(), index_.end(), key,
      [this](const AssetRecord& record, std::string_view wanted) {
        return slice(blob_, record.key_offset, record.key_size).value_or(std::string_view{}) <
               wanted;
      });
  if (found == index_.end()) return std::nullopt;
  if (slice(blob_, found->key_offset, found->key_size) != key) return std::nullopt;
  const auto data = slice(blob_, found->data_offset, found->data_size);
  if (!data) return std::nullopt;

  std::string bytes(found->raw_size, '\0');
  std::size_t decoded_size = bytes.size();
  const auto result =
      BrotliDecoderDecompress(data->size(), reinterpret_cast<const std::uint8_t*>(data->data()),
                              &decoded_size, reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace zamlora::assets
