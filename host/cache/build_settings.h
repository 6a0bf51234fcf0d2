// The cache's two build settings: the product server's base address and the host's client
// identifier, both checked when the build is configured.
#pragma once

#include <string>
#include <string_view>

namespace zamlora::cache {

// "https://" and a host name (and perhaps a port), without a trailing slash.
std::string api_base_url();

// 12 printable ASCII characters.
std::string_view kms_client_id();

}  // namespace zamlora::cache
