// The shape of the content-type rules and the steps that read them. The rules themselves are
// written once, in config/content-types.json, and turned into C++ when CMake configures.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace zamlora::assets {

// Bytes expected at an offset; with a mask, only its set bits of each byte are compared.
struct BytePattern {
  std::size_t offset = 0;
  std::string_view bytes;
  std::string_view mask;  // empty, or as long as bytes
};

struct Signature {
  std::string_view type;
  std::span<const BytePattern> bytes;   // all of them match
  std::span<const BytePattern> unless;  // and none of these
};

struct ExtensionType {
  std::string_view extension;  // lower case, without the dot
  std::string_view type;
};

struct ContentTypeRules {
  std::span<const std::string_view> extension_only;  // path endings whose bytes are not read
  std::span<const Signature> signatures;             // the first that matches wins
  std::span<const ExtensionType> extensions;
  std::string_view fallback;  // any other extension, and a path without a "."
};

// The rules of config/content-types.json (generated).
const ContentTypeRules& content_type_rules();

// The type for a requested path and the bytes that answer it.
std::string content_type(const ContentTypeRules& rules, std::string_view path,
                         std::string_view bytes);

}  // namespace zamlora::assets
