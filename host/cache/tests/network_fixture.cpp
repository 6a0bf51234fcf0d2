// The fixture's set-up: certificates once per process, a fresh server and database per test.
#include "network_fixture.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "cache/build_settings.h"
#include "cache/cache_db.h"
#include "data_dir/app_data_dir.h"
#include "testing/temp_dir.h"

namespace zamlora::cache::testing {

using data_dir::refill_app_data_dir;
using net::testing::network_test_settings;
using net::testing::NetworkTestSettings;
using net::testing::set_network_test_settings;

// Returns two hex digits for each digest byte, so SHA-256's 32 bytes give 64 characters.
std::string sign(const std::string& secret, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
  std::string hex;
  // Two digits and the terminating NUL that snprintf writes.
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// Puts the signature in as given, so a test can send one that does not match the fields. The
// values are not escaped: a quote or backslash in one would change the JSON.
std::string reply_with_signature(const KeyReplyFields& fields, const std::string& signature) {
  return R"({"key_b64":")" + fields.key_b64 + R"(","key_version":")" + fields.key_version +
         R"(","expires_at":")" + fields.expires_at + R"(","signature":")" + signature + "\"}";
}

// Signs key, version and expiry joined by "|" with the client id last. The id is part of the
// signed text but not of the reply body.
std::string signed_reply(const KeyReplyFields& fields, const std::string& secret) {
  const std::string text = fields.key_b64 + "|" + fields.key_version + "|" + fields.expires_at +
                           "|" + std::string(kms_client_id());
  return reply_with_signature(fields, sign(secret, text));
}

namespace {
// One data folder per process, stored in the cell start-up would fill.
const std::filesystem::path& data_folder() {
  // Built on the first call and kept until the process ends. It must come before the next static,
  // which hands its path on.
  static const test::TempDir folder;
  static const bool stored = [] {
    refill_app_data_dir(folder.path());
    return true;
  }();
  static_cast<void>(stored);
  return folder.path();
}
}  // namespace

// The server comes first because the client settings need its port. The leftover database is
// removed so that no test sees the rows of an earlier one.
void NetworkTest::SetUp() {
  const TestPki& pki = test_pki();
  ASSERT_FALSE(pki.ca_file.empty());
  server_ = std::make_unique<FakeHttpServer>(
      FakeHttpServer::Tls{pki.server_cert_file.string(), pki.server_key_file.string()});
  server_->set_handler([this](const FakeRequest& request) {
    std::string target = request.target;
    // The same lock as in route(), so a test can change a reply while the server is answering.
    const std::lock_guard guard(routes_lock_);
    const auto found = routes_.find({request.method, target});
    if (found == routes_.end()) return answer(404, "Not Found");
    return found->second;
  });
  apply(settings_for(*server_));
  db_file_ = data_folder() / std::string(kCacheDbFileName);
  std::error_code ignored;
  std::filesystem::remove(db_file_, ignored);
  secret_.emplace("KMS_HMAC_SECRET", kSecret);
}

void NetworkTest::TearDown() {
  // The handler uses routes_, which is declared after server_ and so would be destroyed before it.
  // Ending the server here keeps the map alive for it.
  server_.reset();
  refusing_ = {};
  set_network_test_settings({});
  secret_.reset();
}

NetworkTestSettings NetworkTest::settings_for(const FakeHttpServer& server) const {
  return settings_for(server.port());
}

// Leaves server_ null, so requests_to() must not be called afterwards.
void NetworkTest::point_at_refusing_port() {
  server_.reset();
  refusing_ = test::bind_loopback();
  apply(settings_for(refusing_.port));
}

NetworkTestSettings NetworkTest::settings_for(int port) const {
  NetworkTestSettings settings;
  settings.ca_file = test_pki().ca_file.string();
  settings.resolve = {std::string(kTestHost) + ":" + std::to_string(port) + ":127.0.0.1"};
  settings.api_base_url = "https://" + std::string(kTestHost) + ":" + std::to_string(port);
  // Short enough to keep a test fast, long enough for a loaded machine.
  settings.headers_deadline = std::chrono::milliseconds(5000);
  settings.body_deadline = std::chrono::milliseconds(5000);
  return settings;
}

std::string NetworkTest::base() const { return *network_test_settings().api_base_url; }

void NetworkTest::apply(NetworkTestSettings settings) {
  set_network_test_settings(std::move(settings));
}

// A second call for the same method and target replaces the earlier reply.
void NetworkTest::route(const std::string& method, const std::string& target, FakeReply reply) {
  const std::lock_guard guard(routes_lock_);
  routes_[{method, target}] = std::move(reply);
}

void NetworkTest::serve_key(const std::string& body) {
  route("POST", "/api/v1/kms/session-key",
        answer(200, "OK", body, {{"Content-Type", "application/json"}}));
}

int NetworkTest::requests_to(const std::string& target) const {
  int count = 0;
  // Compares the target alone, whatever the method; each match adds 1.
  for (const FakeRequest& request : server_->requests()) count += request.target == target;
  return count;
}

}  // namespace zamlora::cache::testing
