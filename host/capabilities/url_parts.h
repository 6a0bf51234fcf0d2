// A URL taken apart the way the host's own network code (libcurl) reads it, for matching
// against capability scopes: scheme and host lowercased, the default port filled in, dot
// segments of the path removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zamlora::capabilities {

struct UrlParts {
  std::string scheme;          // lowercased, without ':'
  bool has_authority = false;  // "scheme://..." rather than "scheme:opaque"
  bool has_user_info = false;  // a user name, password or login option before the host
  std::string host;            // lowercased; empty without an authority
  std::string port;            // decimal, the scheme's default when none is written; may be empty
  std::string rest;            // path and query ("/a/b?x=1"), or the opaque part after ':'
};

// nullopt for text that is no absolute URL, and for any URL holding bytes that parsers read
// differently: blanks, controls, backslashes and non-ASCII bytes.
std::optional<UrlParts> parse_url(std::string_view url);

}  // namespace zamlora::capabilities
