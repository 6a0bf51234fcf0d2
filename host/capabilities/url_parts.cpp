// Splits a URL with libcurl's URL API, so that a scope is matched on exactly the host and
// path that a transfer would use.
#include "capabilities/url_parts.h"

#include <curl/curl.h>

#include <memory>

namespace zamlora::capabilities {

namespace {

// Plain string checks screen the text first, and only a URL with "//" after its scheme goes on to
// libcurl. Opaque ones leave early with just scheme and rest. The CURLU handle and the part
// strings sit in unique_ptrs with libcurl's own release functions, so each return path frees them.
struct CurlUrlFree {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlFree>;

struct CurlStringFree {
  void operator()(char* text) const { curl_free(text); }
};

// The part's text, or nullopt when the URL has no such part.
std::optional<std::string> url_part(CURLU* handle, CURLUPart part, unsigned int flags = 0) {
  char* raw = nullptr;
  // libcurl reports an absent part as an error code, so absence and failure both come out as
  // nullopt.
  if (curl_url_get(handle, part, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
  const std::unique_ptr<char, CurlStringFree> owned(raw);
  return std::string(owned.get());
}

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool has_ambiguous_bytes(std::string_view url) {
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Rejecting NUL also matters for c_str() in parse_url: libcurl would stop there and read a
    // shorter URL than the one checked.
    if (byte <= 0x20 || byte >= 0x7F || c == '\\') return true;
  }
  return false;
}

}  // namespace

std::optional<UrlParts> parse_url(std::string_view url) {
  if (url.empty() || has_ambiguous_bytes(url) || !is_ascii_alpha(url.front())) return std::nullopt;
  // The first colon ends the scheme, so "localhost:8080" passes as scheme "localhost" with rest
  // "8080" and no authority.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  for (char c : url.substr(0, colon)) {
    if (!is_ascii_alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
  }

  UrlParts parts;
  parts.scheme = ascii_lower(url.substr(0, colon));
  const std::string_view after_scheme = url.substr(colon + 1);
  if (!after_scheme.starts_with("//")) {
    parts.rest = std::string(after_scheme);
    return parts;
  }

  const CurlUrl handle(curl_url());
  if (!handle) return std::nullopt;
  const std::string text(url);
  // The flag admits schemes this libcurl cannot transfer; without it they would fail here.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
      CURLUE_OK) {
    return std::nullopt;
  }
  const auto host = url_part(handle.get(), CURLUPART_HOST);
  if (!host || host->empty()) return std::nullopt;
  parts.has_authority = true;
  parts.has_user_info = url_part(handle.get(), CURLUPART_USER).has_value() ||
                        url_part(handle.get(), CURLUPART_PASSWORD).has_value() ||
                        url_part(handle.get(), CURLUPART_OPTIONS).has_value();
  parts.host = ascii_lower(*host);
  parts.port = url_part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("");
  parts.rest = url_part(handle.get(), CURLUPART_PATH).value_or("/");
  if (const auto query = url_part(handle.get(), CURLUPART_QUERY)) parts.rest += "?" + *query;
  return parts;
}

}  // namespace zamlora::capabilities
