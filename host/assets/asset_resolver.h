// Serving the page's requests from the asset table: from a request URL to the bytes and
// content type of the answer.
#pragma once

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "assets/asset_table.h"

namespace zamlora::assets {

struct AssetResponse {
  int status = 200;  // 500 only when not even /index.html is in the table
  std::string content_type;
  std::string body;
};

// The request path after the origin, the query and fragment are cut, a trailing "/" dropped,
// percent-decoding (bad escapes stay literal, bad UTF-8 becomes U+FFFD), and "index.html"
// for an empty path or else one leading "/" removed.
std::string request_path(std::string_view url);

// "/" + the path's segments ("/" and "\" both separate; empty and "." dropped; ".." kept).
std::string asset_key(std::string_view path);

// The content type for a requested path and its bytes, by the rules of
// config/content-types.json: a recognised binary signature first (except for ".svg"), else the
// extension.
std::string asset_content_type(std::string_view path, std::string_view bytes);

// The whole answer: the key, then key + ".html", key + "/index.html", and "/index.html".
AssetResponse resolve_asset(const AssetTable& table, std::string_view url);

// An answer whose body is shared with the cache that holds it.
struct SharedAssetResponse {
  int status = 200;
  std::string content_type;
  std::shared_ptr<const std::string> body;  // never null
};

// Answers as resolve_asset does, but decompresses each entry only once and keeps it: the
// interpreter's library is asked for by every worker that loads it. Safe to use from several
// threads; a request for an entry that another thread is decompressing waits for that one.
class AssetCache {
 public:
  explicit AssetCache(AssetTable table) : table_(table) {}
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  SharedAssetResponse resolve(std::string_view url);

  // Decompresses these keys, in order, on a thread of the cache's own, so that their first
  // requests find them ready; the destructor waits for the thread. Called at most once.
  void warm_in_background(std::vector<std::string> keys);

 private:
  using Entry = std::shared_ptr<const std::string>;
  Entry entry(const std::string& key);

  AssetTable table_;
  std::mutex mutex_;
  // Only entries that exist: keys asked for in vain are not kept, so the map stays bounded.
  std::unordered_map<std::string, std::shared_future<Entry>> entries_;
  std::jthread warmer_;  // last: joined before the entries go
};

}  // namespace zamlora::assets
