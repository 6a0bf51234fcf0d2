// Tests only: what lets the cache's client reach a local fake product server. Built into the
// testing variant of the cache library alone; the production client has none of it and keeps
// the system's trust store, real name resolution, the build's API_BASE_URL and 30-second
// deadlines.
#pragma once

#ifndef ZAMLORA_NETWORK_TESTING
#error "network_testing.h is for tests only"
#endif

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "net/https_exchange.h"

namespace zamlora::net::testing {

struct NetworkTestSettings {
  std::string ca_file;               // the only trusted authority when not empty
  std::vector<std::string> resolve;  // libcurl resolve entries, "host:port:address"
  std::chrono::milliseconds headers_deadline = kHeadersDeadline;
  std::chrono::milliseconds body_deadline = kBodyDeadline;
  std::optional<std::string> api_base_url;  // in place of the build's API_BASE_URL
};

// Applies to every later exchange of the process.
void set_network_test_settings(NetworkTestSettings settings);
NetworkTestSettings network_test_settings();

}  // namespace zamlora::net::testing
