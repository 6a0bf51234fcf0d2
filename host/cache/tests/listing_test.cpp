// list_cached over crafted rows: the exact bytes of the answer, the order of the records, what
// becomes of rows that do not decrypt or do not read, and a key rotation that a listing starts.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "cache/cache_commands.h"
#include "cache/cached_listing.h"
#include "cache/cached_record.h"
#include "cache/key_slots.h"
#include "cache/utc_instant.h"
#include "listing_fixture.h"

namespace zamlora::cache::testing {
namespace {

const std::string kFailed = "<فك التشفير فشل>";

std::string record_json(const CachedRecord& record) {
  std::string out;
  serialize_cached_record(record, out);
  return out;
}

TEST(CachedRecordJson, WritesTheFourKeysInOrderCompactlyWithJsonEscapes) {
  struct Case {
    CachedRecord record;
    std::string json;
  };
  const Case cases[] = {
      {{1, "/a", "b", "c"}, R"({"id":1,"endpoint":"/a","payload":"b","created_at":"c"})"},
      {{-42, "", "", ""}, R"({"id":-42,"endpoint":"","payload":"","created_at":""})"},
      {{INT64_MIN, "x", "y", "z"},
       R"({"id":-9223372036854775808,"endpoint":"x","payload":"y","created_at":"z"})"},
      {{INT64_MAX, "x", "y", "z"},
       R"({"id":9223372036854775807,"endpoint":"x","payload":"y","created_at":"z"})"},
      {{2, R"(/q?a="b"\c)", "say \"hi\"", "/"},
       R"({"id":2,"endpoint":"/q?a=\"b\"\\c","payload":"say \"hi\"","created_at":"/"})"},
      // Control characters take their short escapes or \u00XX; DEL and U+2028 stay raw.
      {{3, "\n\t\r\b\f", std::string("\x01\x1f\x7f\x00", 4), "\u2028"},
       "{\"id\":3,\"endpoint\":\"\\n\\t\\r\\b\\f\",\"payload\":\"\\u0001\\u001f\x7f\\u0000\","
       "\"created_at\":\"\u2028\"}"},
      // Outside ASCII as UTF-8, never \u escapes.
      {{4, "/دروس", "<فك التشفير فشل>", "٢٠٢٦"},
       R"({"id":4,"endpoint":"/دروس","payload":"<فك التشفير فشل>","created_at":"٢٠٢٦"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(record_json(c.record), c.json);
}

TEST(CachedRecordJson, ListIsOneArrayInListOrder) {
  EXPECT_EQ(serialize_cached_records({}), "[]");
  EXPECT_EQ(serialize_cached_records({{2, "b", "", ""}, {1, "a", "", ""}}),
            R"([{"id":2,"endpoint":"b","payload":"","created_at":""},)"
            R"({"id":1,"endpoint":"a","payload":"","created_at":""}])");
}

TEST(FailurePayload, IsTheFixedSixteenCharacters) {
  EXPECT_EQ(kDecryptFailedPayload.size(), 28u);
  EXPECT_EQ(kDecryptFailedPayload,
            "\x3C\xD9\x81\xD9\x83\x20\xD8\xA7\xD9\x84\xD8\xAA\xD8\xB4\xD9\x81\xD9\x8A\xD8\xB1"
            "\x20\xD9\x81\xD8\xB4\xD9\x84\x3E");
}

using Listing = ListingTest;

// The command itself, over the process-wide slots holding the key: the JSON byte for byte.
TEST_F(Listing, CommandAnswersTheExactJsonNewestFirst) {
  create_database();
  const SecureBytes key = key_of(0x11);
  store_session_key({key, "v1", UtcInstant{utc_now().seconds + 3600, 0}});
  const auto sealed = [&](const Bytes& payload) { return seal_for_test(key, payload); };
  const auto row = [&](std::int64_t id, const std::string& endpoint, const Bytes& payload,
                       const Stored& version) {
    const SealedValues values = sealed(payload);
    insert({id, text(endpoint), values.cipher, values.nonce, version, text(kStoredAt)});
  };
  row(7, R"(/q?a="b")", {0x61, 0xFF, 0x62}, text("v1"));  // a U+FFFD b
  row(1000, "/دروس/١", bytes_of("مرحبا \"عالم\"\n\t\x01"), text("v1"));
  row(1, "/cut", {0xE2, 0x82, 0x41}, text("v1"));  // one U+FFFD, then A
  row(-5, "/bom", {0xEF, 0xBB, 0xBF, 0x78}, null_value());
  row(3, "/empty", {}, text("v1"));
  row(2, "/same", bytes_of(kFailed), text("v1"));

  const auto listing = list_cached();
  ASSERT_TRUE(listing.ok()) << listing.failure().message();
  const std::string at = std::string(",\"created_at\":\"") + kStoredAt + "\"}";
  EXPECT_EQ(
      listing.value(),
      "[{\"id\":1000,\"endpoint\":\"/دروس/١\",\"payload\":\"مرحبا \\\"عالم\\\"\\n\\t\\u0001\"" +
          at + ",{\"id\":7,\"endpoint\":\"/q?a=\\\"b\\\"\",\"payload\":\"a\uFFFDb\"" + at +
          ",{\"id\":3,\"endpoint\":\"/empty\",\"payload\":\"\"" + at +
          ",{\"id\":2,\"endpoint\":\"/same\",\"payload\":\"" + kFailed + "\"" + at +
          ",{\"id\":1,\"endpoint\":\"/cut\",\"payload\":\"\uFFFDA\"" + at +
          ",{\"id\":-5,\"endpoint\":\"/bom\",\"payload\":\"\uFEFFx\"" + at + "]");
}

TEST_F(Listing, EmptyTableGivesAnEmptyArray) {
  const auto listing = list_cached();  // creates the file and its table
  ASSERT_TRUE(listing.ok()) << listing.failure().message();
  EXPECT_EQ(listing.value(), "[]");
  EXPECT_TRUE(std::filesystem::is_regular_file(db_file()));
}

TEST_F(Listing, CreatedAtKeepsTheColumnDefault) {
  create_database();
  const SecureBytes key = key_of(0x11);
  slots_.store({key, "v1", kUnexpired});
  const SealedValues values = seal_for_test(key, bytes_of("x"));
  auto connection = raw();
  insert_row(connection.get(), "/d", values.cipher, values.nonce, text("v1"));
  auto records = list_cached_records(keys());
  ASSERT_TRUE(records.ok());
  ASSERT_EQ(records.value().size(), 1u);
  // datetime('now') in UTC: "YYYY-MM-DD HH:MM:SS".
  EXPECT_EQ(records.value()[0].created_at.size(), 19u);
  EXPECT_EQ(records.value()[0].created_at[10], ' ');
}

// Every way a row can fail to decrypt lists it with the failure payload, and the command
// succeeds with every other row intact.
TEST_F(Listing, EveryUndecryptableRowGetsTheFailurePayload) {
  create_database();
  const SecureBytes key = key_of(0x11);
  slots_.store({key, "v1", kUnexpired});
  const SealedValues good = seal_for_test(key, bytes_of("ok"));
  const SealedValues other = seal_for_test(key_of(0x22), bytes_of("other key"));
  Bytes flipped_cipher = good.cipher.bytes;
  flipped_cipher[0] ^= 0x01;
  Bytes flipped_nonce = good.nonce.bytes;
  flipped_nonce[11] ^= 0x80;
  Bytes nonce11 = good.nonce.bytes;
  nonce11.resize(11);
  Bytes nonce13 = good.nonce.bytes;
  nonce13.push_back(0);
  const Bytes short_cipher(good.cipher.bytes.begin(), good.cipher.bytes.begin() + 15);

  struct Bad {
    const char* why;
    Stored cipher;
    Stored nonce;
  };
  const Bad bad[] = {
      {"sealed under another key", other.cipher, other.nonce},
      {"a changed cipher byte", blob(flipped_cipher), good.nonce},
      {"a changed nonce byte", good.cipher, blob(flipped_nonce)},
      {"an 11-byte nonce", good.cipher, blob(nonce11)},
      {"a 13-byte nonce", good.cipher, blob(nonce13)},
      {"a cipher shorter than the tag", blob(short_cipher), good.nonce},
      {"an empty cipher", blob({}), good.nonce},
  };
  insert({1, text("/good-first"), good.cipher, good.nonce, text("v1"), text(kStoredAt)});
  std::int64_t id = 10;
  for (const Bad& row : bad) {
    insert({id++, text(row.why), row.cipher, row.nonce, text("v1"), text(kStoredAt)});
  }
  insert({100, text("/good-last"), good.cipher, good.nonce, text("v1"), text(kStoredAt)});

  auto records = list_cached_records(keys());
  ASSERT_TRUE(records.ok()) << records.failure().message();
  ASSERT_EQ(records.value().size(), std::size(bad) + 2);
  EXPECT_EQ(records.value().front().payload, "ok");
  EXPECT_EQ(records.value().back().payload, "ok");
  for (std::size_t i = 1; i + 1 < records.value().size(); ++i) {
    const CachedRecord& record = records.value()[i];
    EXPECT_EQ(record.payload, kFailed) << record.endpoint;
  }
  EXPECT_EQ(key_requests_, 0);
}

// A key that cannot set up the cipher, and a client that cannot get a key, fail every row.
TEST_F(Listing, KeyFailuresGiveEveryRowTheFailurePayloadAndEachRowAsksAgain) {
  create_database();
  const SecureBytes key = key_of(0x11);
  for (std::int64_t id = 1; id <= 3; ++id) {
    insert_sealed(id, "/r" + std::to_string(id), key, "x", text("v1"));
  }

  // No key in the slots, the server unreachable: one request per row.
  EXPECT_EQ(list_json(), "[{\"id\":3,\"endpoint\":\"/r3\",\"payload\":\"" + kFailed +
                             "\",\"created_at\":\"" + kStoredAt +
                             "\"},{\"id\":2,\"endpoint\":"
                             "\"/r2\",\"payload\":\"" +
                             kFailed + "\",\"created_at\":\"" + kStoredAt +
                             "\"},{\"id\":1,\"endpoint\":\"/r1\",\"payload\":\"" + kFailed +
                             "\",\"created_at\":\"" + kStoredAt + "\"}]");
  EXPECT_EQ(key_requests_, 3);

  // A 16-byte session key, even of the rows' version.
  slots_.store({key_of(0x11, 16), "v1", kUnexpired});
  auto records = list_cached_records(keys());
  ASSERT_TRUE(records.ok());
  for (const CachedRecord& record : records.value()) EXPECT_EQ(record.payload, kFailed);
  EXPECT_EQ(key_requests_, 3);
}

TEST_F(Listing, IdsComeDescendingWhateverTheGaps) {
  create_database();
  const SecureBytes key = key_of(0x11);
  slots_.store({key, "v1", kUnexpired});
  for (const std::int64_t id : std::vector<std::int64_t>{5, -3, 90000, 6, 0, INT64_MAX}) {
    insert_sealed(id, "/" + std::to_string(id), key, std::to_string(id), text("v1"));
  }
  auto records = list_cached_records(keys());
  ASSERT_TRUE(records.ok());
  std::vector<std::int64_t> ids;
  for (const CachedRecord& record : records.value()) {
    ids.push_back(record.id);
    EXPECT_EQ(record.payload, std::to_string(record.id));
  }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{INT64_MAX, 90000, 6, 5, 0, -3}));
}

// A table of loose column types lets every kind of value in. A required column of the wrong
// kind fails the whole listing with the read's message, and since every row is read before any
// decryption, no key is asked for.
TEST_F(Listing, ARequiredColumnOfTheWrongKindFailsTheCommandBeforeAnyKey) {
  struct Case {
    const char* column;
    const char* value;  // SQL expression
    std::string message;
  };
  const Case cases[] = {
      {"cipher", "'text, not a blob'", "Invalid column type Text at index: 2, name: cipher"},
      {"cipher", "NULL", "Invalid column type Null at index: 2, name: cipher"},
      {"nonce", "12", "Invalid column type Integer at index: 3, name: nonce"},
      {"nonce", "1.5", "Invalid column type Real at index: 3, name: nonce"},
      {"id", "'seven'", "Invalid column type Text at index: 0, name: id"},
      {"endpoint", "NULL", "Invalid column type Null at index: 1, name: endpoint"},
      {"endpoint", "x'2f61'", "Invalid column type Blob at index: 1, name: endpoint"},
      {"endpoint", "CAST(x'2fff' AS TEXT)", "Invalid UTF-8 text at index: 1, name: endpoint"},
      {"created_at", "NULL", "Invalid column type Null at index: 5, name: created_at"},
      {"created_at", "CAST(x'c0af' AS TEXT)", "Invalid UTF-8 text at index: 5, name: created_at"},
  };
  const SecureBytes key = key_of(0x11);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.value);
    SetUp();
    {
      auto connection = raw();
      // No PRIMARY KEY, so that `id` too takes any value; ORDER BY still sorts it.
      run_sql(connection.get(),
              "CREATE TABLE encrypted_records (id, endpoint, cipher, nonce, key_version, "
              "created_at)");
    }
    // The bad row sorts last (but for a text id, which sorts above every number), after rows
    // that read well: no partial list comes back.
    insert_sealed(2, "/good", key, "x", text("v1"));
    insert_sealed(3, "/good", key, "x", text("v1"));
    insert_sealed(1, "/bad", key, "x", text("v1"));
    {
      auto connection = raw();
      run_sql(connection.get(), std::string("UPDATE encrypted_records SET ") + c.column + " = " +
                                    c.value + " WHERE endpoint = '/bad'");
    }
    current_calls_ = 0;
    EXPECT_EQ(list_json(), "error: " + c.message);
    EXPECT_EQ(current_calls_, 0);
    // The command fails with the read's message outermost.
    const auto listing = list_cached();
    ASSERT_FALSE(listing.ok());
    EXPECT_EQ(listing.failure().message(), c.message);
  }
}

TEST_F(Listing, AnUnreadableVersionIsLookedUpAsTheEmptyText) {
  create_database();
  const SecureBytes current = key_of(0x11);
  const SecureBytes unlabelled = key_of(0x33);
  // The current key is of version "v1"; an unexpired key labelled "" sits in the other slot.
  slots_.store({unlabelled, "", kUnexpired});
  slots_.store({current, "v1", kUnexpired});
  insert_sealed(1, "/null", unlabelled, "null version", null_value());
  insert_sealed(2, "/blob", unlabelled, "blob version", blob(bytes_of("v1")));
  insert_sealed(3, "/bad-utf8", unlabelled, "bad version", {SQLITE_TEXT, 0, {0x76, 0xFF}});
  insert_sealed(4, "/current", current, "current", text("v1"));
  auto records = list_cached_records(keys());
  ASSERT_TRUE(records.ok()) << records.failure().message();
  ASSERT_EQ(records.value().size(), 4u);
  EXPECT_EQ(records.value()[0].payload, "current");
  EXPECT_EQ(records.value()[1].payload, "bad version");
  EXPECT_EQ(records.value()[2].payload, "blob version");
  EXPECT_EQ(records.value()[3].payload, "null version");
}

TEST_F(Listing, ATableWithoutOneOfTheColumnsFailsAtThePrepare) {
  {
    auto connection = raw();
    run_sql(connection.get(),
            "CREATE TABLE encrypted_records (id INTEGER PRIMARY KEY, endpoint TEXT, cipher BLOB, "
            "nonce BLOB)");
  }
  // The open adds key_version only; created_at stays missing.
  EXPECT_EQ(list_json(), "error: no such column: created_at");
}

// A key rotation that starts inside a listing: the listing is as the rows were read (the rows
// of the replaced version under the new key fail), the rotation commits at once, and the next
// listing reads every row.
TEST_F(Listing, RotationDuringAListingReachesEveryRowForTheNextListing) {
  create_database();
  const SecureBytes old_key = key_of(0x11);
  const SecureBytes new_key = key_of(0x22);
  slots_.store({old_key, "v1", kExpired});
  server_key_ = ServerKey{new_key, "v2"};
  for (std::int64_t id = 1; id <= 4; ++id) {
    insert_sealed(id, "/r" + std::to_string(id), old_key, "p" + std::to_string(id), text("v1"));
  }
  insert_sealed(5, "/third", key_of(0x44), "third version", text("v3"));

  const auto started = std::chrono::steady_clock::now();
  auto first = list_cached_records(keys());
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(first.ok()) << first.failure().message();
  ASSERT_EQ(first.value().size(), 5u);
  for (const CachedRecord& record : first.value()) EXPECT_EQ(record.payload, kFailed);
  EXPECT_EQ(key_requests_, 1);
  // An UPDATE held back by an open read would wait out the 5-second busy time-out per row.
  EXPECT_LT(took, std::chrono::seconds(3));

  auto stored = raw();
  for (const StoredRow& row : read_rows(stored.get())) {
    EXPECT_EQ(row.key_version, text(row.id == 5 ? "v3" : "v2")) << row.id;
  }
  auto second = list_cached_records(keys());
  ASSERT_TRUE(second.ok());
  ASSERT_EQ(second.value().size(), 5u);
  EXPECT_EQ(second.value()[0].payload, kFailed);  // v3: no key opens it
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(second.value()[i].payload, "p" + std::to_string(5 - i));
  }
  EXPECT_EQ(key_requests_, 1);
}

}  // namespace
}  // namespace zamlora::cache::testing
