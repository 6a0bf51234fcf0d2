// Builds the asset table's blob and index from a folder: brotli-compresses every file and
// records it under its key.
#include "assets/asset_pack.h"

#include <brotli/encode.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace zamlora::assets {

namespace {

// AssetRecord holds 32-bit fields, so a larger value throws instead of wrapping: 4294967295
// passes, 4294967296 does not.
std::uint32_t checked_size(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw std::runtime_error("asset table larger than 4 GiB");
  }
  return static_cast<std::uint32_t>(size);
}

std::string compress(const std::string& bytes, int quality) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
  // Goes in as the room available and comes back as the bytes written, which is why the buffer is
  // cut to it afterwards.
  std::size_t out_size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &out_size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(out_size);
  return out;
}

}  // namespace

PackedTable pack_assets(const std::map<std::string, std::string>& files, int quality) {
  PackedTable table;
  // Each key is followed directly by its stream. With key "/a" and a 5-byte stream, the key sits
  // at 0, the data at 2, and the next key at 7.
  for (const auto& [key, bytes] : files) {  // std::map iterates in byte order of the keys
    AssetRecord record{};
    record.key_offset = checked_size(table.blob.size());
    record.key_size = checked_size(key.size());
    table.blob += key;
    const std::string stream = compress(bytes, quality);
    record.data_offset = checked_size(table.blob.size());
    record.data_size = checked_size(stream.size());
    record.raw_size = checked_size(bytes.size());
    table.blob += stream;
    table.index.push_back(record);
  }
  // The loop checks offsets before it appends, so only this call covers the end of the last
  // stream.
  checked_size(table.blob.size());
  return table;
}

std::map<std::string, std::string> read_asset_tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Follows a link to a file, which is packed under the link's own name; linked folders are not
    // entered.
    if (!entry.is_regular_file()) continue;
    std::string key;
    // Every part gets a leading slash: js/app.js under the root becomes "/js/app.js".
    for (const auto& part : entry.path().lexically_relative(root)) key += "/" + part.string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, not on in, so it is kept with empty content; a
    // failed open does throw.
    bytes << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read " + entry.path().string());
    files.emplace(std::move(key), std::move(bytes).str());
  }
  return files;
}

}  // namespace zamlora::assets
