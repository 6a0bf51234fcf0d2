// Certificates for the fake product server, made with the openssl command: a test authority,
// a server certificate for kTestHost signed by it, and a second authority that signed nothing
// the server shows. Made once and shared by the test processes of one day.
#pragma once

#include <filesystem>
#include <string>

namespace zamlora::cache::testing {

inline constexpr const char* kTestHost = "cache.test";

struct TestPki {
  std::filesystem::path ca_file;
  std::filesystem::path other_ca_file;
  std::filesystem::path server_cert_file;
  std::filesystem::path server_key_file;
};

// Fails the calling test (and returns empty paths) when openssl does not succeed.
const TestPki& test_pki();

}  // namespace zamlora::cache::testing
