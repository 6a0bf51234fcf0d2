// list_cached and fetch_and_cache with the real session-key client against the fake product
// server: a server that cannot give a key, a key rotation that starts inside a listing, and a
// full disk when fetch_and_cache stores its row.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "cache/base64_key.h"
#include "cache/cache_commands.h"
#include "cache/cache_db.h"
#include "cache/cached_listing.h"
#include "cache/fetch_command.h"
#include "cache/record_cipher.h"
#include "cache/session_key_source.h"
#include "fault_vfs.h"
#include "network_fixture.h"

namespace zamlora::cache::testing {
namespace {

constexpr const char* kKeyPath = "/api/v1/kms/session-key";
const std::string kFailed = "<فك التشفير فشل>";
const SecureBytes kOldKey(Bytes(32, 0x11));

class ListingWithServer : public NetworkTest {
 protected:
  void SetUp() override {
    install_fault_vfs();
    NetworkTest::SetUp();
    ASSERT_TRUE(open_cache_db().ok());
  }
  void TearDown() override {
    set_fault_plan({});
    NetworkTest::TearDown();
  }

  void seal_rows(int count, const SecureBytes& key, const std::string& version) {
    auto cipher = RecordCipher::create(key);
    auto connection = open_raw(db_file_);
    for (int i = 1; i <= count; ++i) {
      auto sealed = cipher.value().seal(bytes_of("p" + std::to_string(i)));
      insert_row(connection.get(), "/r" + std::to_string(i), blob(sealed.value().cipher),
                 blob(sealed.value().nonce), text(version));
    }
  }
  std::vector<CachedRecord> list() {
    auto records = list_cached_records(session_key_source(slots_));
    EXPECT_TRUE(records.ok()) << records.failure().message();
    return records.ok() ? records.value() : std::vector<CachedRecord>{};
  }
};

// No key to be had: every row is listed with the failure payload, the command succeeds, and
// every row makes its own attempt.
TEST_F(ListingWithServer, ServerThatGivesNoKeyFailsEveryPayloadNotTheCommand) {
  seal_rows(3, kOldKey, "v0");
  route("POST", kKeyPath, answer(503, "Service Unavailable"));
  for (const CachedRecord& record : list()) EXPECT_EQ(record.payload, kFailed);
  EXPECT_EQ(requests_to(kKeyPath), 3);

  point_at_refusing_port();
  const std::vector<CachedRecord> records = list();
  ASSERT_EQ(records.size(), 3u);
  for (const CachedRecord& record : records) EXPECT_EQ(record.payload, kFailed);
  // The command itself, over the process-wide slots, which hold no key here.
  const auto listing = list_cached();
  ASSERT_TRUE(listing.ok()) << listing.failure().message();
  EXPECT_EQ(listing.value().find("\"payload\":\"p"), std::string::npos);
  EXPECT_NE(listing.value().find("\"id\":3,\"endpoint\":\"/r3\",\"payload\":\"" + kFailed + "\""),
            std::string::npos);
}

// The current key has expired and the server hands out a new version: the first row's
// decryption fetches it and rotates the rows of the old version on a connection of its own.
// That listing shows the rows as read (under the old version, so they fail); the rotation is
// not held back by the listing, which ends well under the busy time-out; the next listing
// opens every row.
TEST_F(ListingWithServer, KeyRotationDuringAListing) {
  slots_.store({kOldKey, "v0", UtcInstant{kNowSeconds, 0}});  // expires now
  seal_rows(4, kOldKey, "v0");
  serve_key(signed_reply({kKeyB64, "v1", kLater}));

  const auto started = std::chrono::steady_clock::now();
  const std::vector<CachedRecord> first = list();
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(first.size(), 4u);
  for (const CachedRecord& record : first) EXPECT_EQ(record.payload, kFailed);
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(requests_to(kKeyPath), 1);

  auto connection = open_raw(db_file_);
  for (const StoredRow& row : read_rows(connection.get())) EXPECT_EQ(row.key_version, text("v1"));
  const std::vector<CachedRecord> second = list();
  ASSERT_EQ(second.size(), 4u);
  for (const CachedRecord& record : second) {
    EXPECT_EQ(record.payload, "p" + std::to_string(record.id));
  }
  EXPECT_EQ(requests_to(kKeyPath), 1);
}

// A full disk when the row is written: the storing step's message, and no row.
TEST_F(ListingWithServer, FullDiskOnTheInsertStoresNothing) {
  route("GET", "/v1/lesson", answer(200, "OK", "درس"));
  serve_key(signed_reply({kKeyB64, "v1", kLater}));
  set_fault_plan({.main_writes_before_failure = 0, .write_error = SQLITE_FULL});
  auto outcome = run_fetch_and_cache("/v1/lesson", slots_);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.failure().message(), "حفظ البيانات المشفرة");
  ASSERT_NE(outcome.failure().cause(), nullptr);
  EXPECT_EQ(outcome.failure().cause()->message(), "database or disk is full");
  set_fault_plan({});
  auto connection = open_raw(db_file_);
  EXPECT_TRUE(read_rows(connection.get()).empty());
  // The disk back, the same fetch stores its row.
  auto again = run_fetch_and_cache("/v1/lesson", slots_);
  ASSERT_TRUE(again.ok()) << again.failure().message();
  EXPECT_EQ(read_rows(connection.get()).size(), 1u);
}

}  // namespace
}  // namespace zamlora::cache::testing
