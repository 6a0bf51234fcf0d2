// The build settings as the configure step wrote them into a generated header.
#include "cache/build_settings.h"

#include "cache_build_settings_values.h"

#ifdef ZAMLORA_NETWORK_TESTING
#include "net/network_testing.h"
#endif

namespace zamlora::cache {

std::string api_base_url() {
#ifdef ZAMLORA_NETWORK_TESTING
  if (auto base = net::testing::network_test_settings().api_base_url) return *base;
#endif
  return kBuildApiBaseUrl;
}

std::string_view kms_client_id() { return kBuildKmsClientId; }

}  // namespace zamlora::cache
