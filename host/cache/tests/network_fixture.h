// The fixture of the client tests: a fake product server on 127.0.0.1 reached by the test host
// name, the client pointed at it through the test seams, the data folder in a temporary
// folder, slots of the test's own on a fixed clock, and helpers for signed key replies.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cache/key_slots.h"
#include "net/network_testing.h"
#include "test_pki.h"
#include "test_support.h"
#include "testing/fake_http_server.h"
#include "testing/scoped_env.h"

namespace zamlora::cache::testing {

using net::testing::NetworkTestSettings;
using test::answer;
using test::FakeHttpServer;
using test::FakeReply;
using test::FakeRequest;
using test::ScopedEnv;
using test::silence;
using test::stalled_body;

inline constexpr const char* kSecret = "test-secret";
// A 32-byte key and its Base64 form.
inline constexpr const char* kKeyB64 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
// "now" for the test's slots: 2030-01-01T00:00:00Z.
inline constexpr std::int64_t kNowSeconds = 1893456000;
inline constexpr const char* kLater = "2030-06-01T00:00:00Z";

// HMAC-SHA256 in lower-case hex, computed here independently of the client.
std::string sign(const std::string& secret, const std::string& text);

struct KeyReplyFields {
  std::string key_b64 = kKeyB64;
  std::string key_version = "v1";
  std::string expires_at = kLater;
};

// The JSON reply for the fields, signed with `secret` over the build's client id.
std::string signed_reply(const KeyReplyFields& fields, const std::string& secret = kSecret);
std::string reply_with_signature(const KeyReplyFields& fields, const std::string& signature);

class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The base address the client uses: https://cache.test:<port>.
  [[nodiscard]] std::string base() const;
  // Replies by method and target; anything else gets 404.
  void route(const std::string& method, const std::string& target, FakeReply reply);
  void serve_key(const std::string& body);
  [[nodiscard]] int requests_to(const std::string& target) const;
  // Point the seams at another server or settings.
  void apply(NetworkTestSettings settings);
  [[nodiscard]] NetworkTestSettings settings_for(const FakeHttpServer& server) const;
  [[nodiscard]] NetworkTestSettings settings_for(int port) const;
  // Stops the server and points the client at a port that refuses connections: bound by the
  // test, never listening, so no other process can take it meanwhile.
  void point_at_refusing_port();

  std::unique_ptr<FakeHttpServer> server_;
  std::map<std::pair<std::string, std::string>, FakeReply> routes_;
  std::mutex routes_lock_;
  SessionKeySlots slots_{[] { return UtcInstant{kNowSeconds, 0}; }};
  std::filesystem::path db_file_;
  std::optional<ScopedEnv> secret_;  // KMS_HMAC_SECRET as kSecret
  test::LoopbackSocket refusing_;
};

}  // namespace zamlora::cache::testing
