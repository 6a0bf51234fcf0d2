// The content-type steps: a signature in the bytes first (except for the extension-only
// endings), else the extension after the path's last ".".
#include "assets/content_type.h"

#include <algorithm>
#include <optional>

namespace zamlora::assets {

namespace {

bool matches(std::string_view data, const BytePattern& pattern) {
  if (data.size() < pattern.offset + pattern.bytes.size()) return false;
  for (std::size_t i = 0; i < pattern.bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(data[pattern.offset + i]);
    if (!pattern.mask.empty()) byte &= static_cast<unsigned char>(pattern.mask[i]);
    if (byte != static_cast<unsigned char>(pattern.bytes[i])) return false;
  }
  return true;
}

std::optional<std::string_view> sniff_type(const ContentTypeRules& rules, std::string_view data) {
  for (const auto& signature : rules.signatures) {
    const auto here = [data](const BytePattern& pattern) { return matches(data, pattern); };
    if (std::ranges::all_of(signature.bytes, here) &&
        std::ranges::none_of(signature.unless, here)) {
      return signature.type;
    }
  }
  return std::nullopt;
}

std::string_view type_from_extension(const ContentTypeRules& rules, std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return rules.fallback;
  std::string extension(path.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  for (const auto& [name, type] : rules.extensions) {
    if (extension == name) return type;
  }
  return rules.fallback;
}

}  // namespace

std::string content_type(const ContentTypeRules& rules, std::string_view path,
                         std::string_view bytes) {
  const bool extension_only = std::ranges::any_of(
      rules.extension_only, [path](std::string_view ending) { return path.ends_with(ending); });
  if (!extension_only) {
    // A signature that only tells text from binary leaves the kind of text to the extension.
    if (const auto sniffed = sniff_type(rules, bytes); sniffed && *sniffed != "text/plain") {
      return std::string(*sniffed);
    }
  }
  return std::string(type_from_extension(rules, path));
}

}  // namespace zamlora::assets
