// Percent-encoding by the WHATWG URL Standard's sets, and the same-server check on the parsed
// result. libcurl's own encoding leaves characters such as '"' and '<' raw and refuses control
// characters, so the suffix is encoded here and libcurl only parses.
#include "cache/request_address.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace zamlora::cache {

namespace {

// join_request_address parses the base twice, once alone and once with the encoded suffix behind
// it, and compares the parsed parts of the two. Comparing parts matters because no separator is
// put between base and suffix: after a base that ends in its host name, a suffix starting with a
// dot would lengthen that name. The two deleters here tie libcurl's handles and strings to their
// owners, so each early return releases them.
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};
using Url = std::unique_ptr<CURLU, UrlCleanup>;

enum class Section { kPath, kQuery, kFragment };

// The percent sign is in none of the sets, so an escape already in the suffix, such as %20, passes
// unchanged and is not encoded twice.
bool needs_encoding(unsigned char byte, Section section) {
  if (byte < 0x20 || byte > 0x7E) return true;  // C0 controls, DEL and every non-ASCII byte
  switch (section) {
    case Section::kPath:
      return byte == ' ' || byte == '"' || byte == '<' || byte == '>' || byte == '`' ||
             byte == '{' || byte == '}';
    case Section::kQuery:  // the special-query set of https
      return byte == ' ' || byte == '"' || byte == '<' || byte == '>' || byte == '\'';
    case Section::kFragment:
      return byte == ' ' || byte == '"' || byte == '<' || byte == '>' || byte == '`';
  }
  return false;
}

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* raw = nullptr;
  // An absent part is an error code to libcurl, so it comes back as nullopt just like a failed
  // read.
  if (curl_url_get(url, which, &raw, flags) != CURLUE_OK) return std::nullopt;
  const std::unique_ptr<char, CurlFree> owned(raw);
  return std::string(raw);
}

Result<Url> parse(const std::string& text) {
  Url url(curl_url());
  if (!url) return Failure("out of memory");
  const CURLUcode rc = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0);
  if (rc != CURLUE_OK) return Failure(std::string("invalid address: ") + curl_url_strerror(rc));
  return url;
}

}  // namespace

std::string percent_encode_suffix(std::string_view suffix) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(suffix.size());
  Section section = Section::kPath;
  for (const char c : suffix) {
    // Without the cast a byte above 0x7F could be negative where char is signed, and the shift
    // below would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    // Sections only move forward. In a?b?c#d?e the first question mark opens the query and the
    // hash the fragment; the other question marks are copied as plain characters.
    if (c == '?' && section == Section::kPath) {
      section = Section::kQuery;
    } else if (c == '#' && section != Section::kFragment) {
      section = Section::kFragment;
    } else if (needs_encoding(byte, section)) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
      continue;
    }
    out += c;
  }
  return out;
}

Result<std::string> join_request_address(std::string_view base, std::string_view suffix) {
  auto base_url = parse(std::string(base));
  if (!base_url) return base_url.failure();
  auto joined_url = parse(std::string(base) + percent_encode_suffix(suffix));
  if (!joined_url) return joined_url.failure();
  CURLU* b = base_url.value().get();
  CURLU* j = joined_url.value().get();

  // Just the joined address is examined, so a base that itself carries a user name is refused too.
  for (const CURLUPart which : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS}) {
    if (part(j, which)) return Failure("the address carries user information");
  }
  const auto same = [&](CURLUPart which, unsigned flags) {
    const auto from_base = part(b, which, flags);
    return from_base && from_base == part(j, which, flags);
  };
  // The default-port flag fills in the scheme's port when none is written, so an https base
  // without a port equals a joined address with 443.
  if (!same(CURLUPART_SCHEME, 0) || !same(CURLUPART_HOST, 0) ||
      !same(CURLUPART_PORT, CURLU_DEFAULT_PORT)) {
    return Failure("the address leaves the product server");
  }
  // The text is rebuilt from the parsed handle, so the caller gets the address that was compared
  // above.
  auto text = part(j, CURLUPART_URL);
  if (!text) return Failure("invalid address");
  return *text;
}

}  // namespace zamlora::cache
