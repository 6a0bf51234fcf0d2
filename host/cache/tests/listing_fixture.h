// The fixture of the listing tests: the cache database in a temporary data folder (fresh for
// every test), slots of the test's own on a fixed clock, a stand-in session-key client that
// behaves as the real one towards the slots and the rotation, and helpers that store crafted
// rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cache/cached_record.h"
#include "cache/failure.h"
#include "cache/key_slots.h"
#include "cache/secure_bytes.h"
#include "cache/session_key_source.h"
#include "test_support.h"

namespace zamlora::cache::testing {

// "now" on the test's clock: 2030-01-01T00:00:00Z.
inline constexpr std::int64_t kListingNow = 1893456000;
inline constexpr UtcInstant kUnexpired{kListingNow + 3600, 0};
inline constexpr UtcInstant kExpired{kListingNow, 0};  // expiry is exclusive

SecureBytes key_of(unsigned char fill, std::size_t size = 32);

// The payload sealed under key: cipher and nonce as BLOB values.
struct SealedValues {
  Stored cipher;
  Stored nonce;
};
SealedValues seal_for_test(const SecureBytes& key, const Bytes& payload);

// A row as the test stores it; id nothing lets SQLite choose one.
struct CraftedRow {
  std::optional<std::int64_t> id;
  Stored endpoint;
  Stored cipher;
  Stored nonce;
  Stored key_version;
  Stored created_at;
};

// What the stand-in client answers when the current slot has no unexpired key.
struct ServerKey {
  SecureBytes key;
  std::string version;
  UtcInstant expires_at = kUnexpired;
};

class ListingTest : public ::testing::Test {
 public:
  void SetUp() override;

  // The database file of this test, created with its table by the code under test.
  [[nodiscard]] const std::filesystem::path& db_file() const { return db_file_; }
  void create_database() const;
  // A connection of the test's own.
  [[nodiscard]] DbConnection raw() const { return open_raw(db_file_); }
  void insert(const CraftedRow& row) const;
  // A row sealed under key with the given version text; created_at fixed.
  void insert_sealed(std::optional<std::int64_t> id, const std::string& endpoint,
                     const SecureBytes& key, const std::string& payload,
                     const Stored& version) const;

  // The key source over the test's slots and the stand-in client.
  SessionKeySource keys();
  // list_cached_records through keys(), as the JSON answer, or "error: <message>".
  std::string list_json();

  SessionKeySlots slots_{[] { return UtcInstant{kListingNow, 0}; }};
  // The stand-in client: nothing means the server cannot be reached.
  std::optional<ServerKey> server_key_;
  int key_requests_ = 0;  // calls that found no unexpired current key
  int current_calls_ = 0;
  std::filesystem::path db_file_;
};

// The created_at text that insert_sealed stores.
inline constexpr const char* kStoredAt = "2026-12-15 21:00:00";

}  // namespace zamlora::cache::testing
