// Address rules of the main view.
#include "shell/origin_rules.h"

#include <algorithm>
#include <string>

#include "config/identity.h"

namespace zamlora::shell {

namespace {

bool has_app_origin(std::string_view uri) {
  const std::string_view origin = config::kAppOrigin;
  // An address shorter than the origin is cut without an exception and compares unequal, so the
  // index below stays within the text.
  if (uri.substr(0, origin.size()) != origin) return false;
  // The origin must end here: "zamlora://zamlora.localhost.evil" is another host.
  return uri.size() == origin.size() || uri[origin.size()] == '/' || uri[origin.size()] == '?' ||
         uri[origin.size()] == '#';
}

std::string lower_scheme(std::string_view uri) {
  const auto colon = uri.find(':');
  std::string scheme(uri.substr(0, colon == std::string_view::npos ? 0 : colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return scheme;
}

}  // namespace

bool is_app_content(std::string_view uri) {
  if (uri == "about:blank" || uri == "about:srcdoc") return true;
  // A blob address carries its creator's origin after the five characters of "blob:", so the rest
  // must pass the same check; "blob:null/1" is refused.
  if (uri.substr(0, 5) == "blob:") return has_app_origin(uri.substr(5));
  return has_app_origin(uri);
}

bool is_app_page(std::string_view uri) { return has_app_origin(uri); }

bool is_external_link(std::string_view uri) {
  const std::string scheme = lower_scheme(uri);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

}  // namespace zamlora::shell
