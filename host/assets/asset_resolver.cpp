// Request path to table key, the fallbacks for a missing key, and the content type of an answer.
#include "assets/asset_resolver.h"

#include <array>
#include <utility>

#include "assets/content_type.h"
#include "text/utf8.h"

namespace zamlora::assets {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string replace_invalid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t bad = 0;
    const std::size_t length = text::utf8_sequence_length(text.substr(i), bad);
    // Each byte of an ill-formed sequence is replaced on its own.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string request_path(std::string_view url) {
  std::string_view rest = url;
  if (const auto cut = rest.find_first_of("?#"); cut != std::string_view::npos) {
    rest = rest.substr(0, cut);
  }
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    rest = rest.substr(scheme + 3);
    const auto slash = rest.find('/');
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  if (rest.ends_with("/")) rest.remove_suffix(1);
  std::string path = replace_invalid_utf8(percent_decode(rest));
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

std::string asset_key(std::string_view path) {
  std::string key;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = path.find_first_of("/\\", start);
    const auto segment =
        path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (!segment.empty() && segment != ".") {
      key += '/';
      key += segment;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return key.empty() ? "/" : key;
}

std::string asset_content_type(std::string_view path, std::string_view bytes) {
  return content_type(content_type_rules(), path, bytes);
}

namespace {

// An entry's bytes as they are served: an HTML page with invalid UTF-8 mended.
std::shared_ptr<const std::string> load_entry(const AssetTable& table, const std::string& key) {
  auto bytes = table.lookup(key);
  if (!bytes) return nullptr;
  if (key.ends_with(".html")) *bytes = replace_invalid_utf8(*bytes);
  return std::make_shared<const std::string>(std::move(*bytes));
}

template <typename Lookup>
SharedAssetResponse resolve_with(std::string_view url, Lookup&& lookup) {
  const std::string path = request_path(url);
  const std::string key = asset_key(path);
  const std::array<std::string, 4> candidates{key, key + ".html", key + "/index.html",
                                              "/index.html"};
  for (const auto& candidate : candidates) {
    auto bytes = lookup(candidate);
    if (!bytes) continue;
    return SharedAssetResponse{200, asset_content_type(path, *bytes), std::move(bytes)};
  }
  return SharedAssetResponse{500, "text/plain", std::make_shared<const std::string>()};
}

}  // namespace

AssetResponse resolve_asset(const AssetTable& table, std::string_view url) {
  auto shared = resolve_with(url, [&](const std::string& key) { return load_entry(table, key); });
  return AssetResponse{shared.status, std::move(shared.content_type), *shared.body};
}

SharedAssetResponse AssetCache::resolve(std::string_view url) {
  return resolve_with(url, [this](const std::string& key) { return entry(key); });
}

AssetCache::Entry AssetCache::entry(const std::string& key) {
  std::promise<Entry> promise;
  std::shared_future<Entry> future;
  {
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(key); found != entries_.end()) {
      future = found->second;
    } else {
      future = promise.get_future().share();
      entries_.emplace(key, future);
      future = {};
    }
  }
  if (future.valid()) return future.get();
  // This thread decompresses; others asking meanwhile wait on the future, not on the lock.
  Entry bytes = load_entry(table_, key);
  promise.set_value(bytes);
  if (!bytes) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
  }
  return bytes;
}

void AssetCache::warm_in_background(std::vector<std::string> keys) {
  warmer_ = std::jthread([this, keys = std::move(keys)](const std::stop_token& stop) {
    for (const auto& key : keys) {
      if (stop.stop_requested()) return;
      entry(key);
    }
  });
}

}  // namespace zamlora::assets
