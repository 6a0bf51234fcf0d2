// Key rotation over a table holding rows in every state: which rows move to the new key and
// version, which stay exactly as they were, and how the failures end a rotation.
#include "cache/key_rotation.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "cache/cache_db.h"
#include "cache/record_cipher.h"
#include "test_support.h"
#include "testing/temp_dir.h"

namespace zamlora::cache {
namespace {

using test::TempDir;
using testing::blob;
using testing::Bytes;
using testing::bytes_of;
using testing::null_value;
using testing::Stored;
using testing::StoredRow;
using testing::text;

// Fills encrypted_records with rows in many states, runs reencrypt_rows_for_new_key and compares
// snapshots of the table. The insert helpers seal payloads with RecordCipher and return row ids,
// rows_by_id takes a snapshot, rotate supplies the usual keys and versions, and open_with tells
// which key opens a row. Rows that sealing would not produce are inserted directly. All of it goes
// through the one connection opened in SetUp, and the first snapshot must be taken after the
// inserts and before the rotation.
SecureBytes key_filled(unsigned char value, std::size_t size = 32) {
  return SecureBytes(Bytes(size, value));
}

class KeyRotation : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on an open
  // connection.
  void SetUp() override {
    auto opened = open_cache_db_in(folder_.path());
    ASSERT_TRUE(opened.ok()) << opened.failure().message();
    connection_ = std::move(opened.value());
  }

  sqlite3* db() const { return connection_.get(); }

  // Inserts a row sealed under key; returns its id.
  std::int64_t insert_sealed(const std::string& endpoint, const SecureBytes& key,
                             const std::string& payload, const Stored& version) {
    auto cipher = RecordCipher::create(key);
    EXPECT_TRUE(cipher.ok());
    auto sealed = cipher.value().seal(bytes_of(payload));
    EXPECT_TRUE(sealed.ok());
    return testing::insert_row(db(), endpoint, blob(sealed.value().cipher),
                               blob(sealed.value().nonce), version);
  }

  // Inserts a row with its nonce cut or grown to the given length.
  std::int64_t insert_with_nonce_size(const std::string& endpoint, std::size_t size) {
    auto cipher = RecordCipher::create(old_key_);
    auto sealed = cipher.value().seal(bytes_of("payload"));
    Bytes nonce = sealed.value().nonce;
    // Size 11 drops the last byte and size 13 appends a zero. The cipher stays a genuine one under
    // the old key, so the nonce length is the only thing wrong with the row.
    nonce.resize(size, 0);
    return testing::insert_row(db(), endpoint, blob(sealed.value().cipher), blob(nonce),
                               text("v1"));
  }

  // Keying by id lets a test compare one row before and after without relying on the order in
  // which rows are read.
  std::map<std::int64_t, StoredRow> rows_by_id() const {
    std::map<std::int64_t, StoredRow> rows;
    for (auto& row : testing::read_rows(db())) rows[row.id] = row;
    return rows;
  }

  Status rotate() const {
    // The new key and its version come before the old pair; swapping the pairs would select the v2
    // rows instead.
    return reencrypt_rows_for_new_key(connection_, new_key_, "v2", old_key_, "v1");
  }

  // The payload of a row under key, or nothing when it does not open.
  static std::optional<std::string> open_with(const SecureBytes& key, const StoredRow& row) {
    auto cipher = RecordCipher::create(key);
    auto plain = cipher.value().open(row.nonce.bytes, row.cipher.bytes);
    // Nothing and an empty string are different answers: the row sealed with an empty payload must
    // open to "", not to nullopt.
    if (!plain) return std::nullopt;
    return std::string(plain.value().data(), plain.value().data() + plain.value().size());
  }

  // Members are destroyed in reverse order, so the connection closes before folder_ is destroyed.
  TempDir folder_;
  DbConnection connection_;
  SecureBytes old_key_ = key_filled(0x11);
  SecureBytes new_key_ = key_filled(0x22);
};

TEST_F(KeyRotation, MovesOldRowsAndLeavesEveryOtherRowAsItWas) {
  // moved_a and moved_b share one payload, so that the nonces and ciphers written for them can be
  // compared after the rotation.
  const auto moved_a = insert_sealed("/a", old_key_, "same text", text("v1"));
  const auto moved_b = insert_sealed("/b", old_key_, "same text", text("v1"));
  const auto newer = insert_sealed("/new", new_key_, "already new", text("v2"));
  const auto third = insert_sealed("/third", key_filled(0x33), "third", text("v0"));
  // The version matches but the old key does not open this row, so it has to stay as it is without
  // ending the rotation.
  const auto foreign = insert_sealed("/foreign", key_filled(0x44), "other key", text("v1"));
  const auto nonce11 = insert_with_nonce_size("/n11", 11);
  const auto nonce13 = insert_with_nonce_size("/n13", 13);
  const auto short_cipher =
      testing::insert_row(db(), "/short", blob(Bytes(15, 7)), blob(Bytes(12, 7)), text("v1"));
  // Versions are compared by case, so V1 is not v1. The NULL version in the next row equals no
  // text at all.
  const auto upper = insert_sealed("/upper", old_key_, "case", text("V1"));
  const auto null_version = insert_sealed("/null", old_key_, "null", null_value());
  const auto moved_c = insert_sealed("/c", old_key_, "", text("v1"));
  // The UPDATE of this row fails; the rotation ignores that and goes on.
  const auto blocked = insert_sealed("/blocked", old_key_, "blocked", text("v1"));
  // The trigger aborts only the UPDATE of the blocked row; ABORT undoes that statement and leaves
  // earlier changes in place. moved_d is inserted afterwards to show that rows behind the blocked
  // one are still reached.
  testing::run_sql(db(), "CREATE TRIGGER block BEFORE UPDATE ON encrypted_records WHEN OLD.id = " +
                             std::to_string(blocked) + " BEGIN SELECT RAISE(ABORT, 'no'); END");
  const auto moved_d = insert_sealed("/d", old_key_, "after the blocked row", text("v1"));

  const auto before = rows_by_id();
  const Status result = rotate();
  ASSERT_TRUE(result.ok()) << result.failure().message();
  const auto after = rows_by_id();
  ASSERT_EQ(after.size(), before.size());

  const std::map<std::int64_t, std::string> moved = {{moved_a, "same text"},
                                                     {moved_b, "same text"},
                                                     {moved_c, ""},
                                                     {moved_d, "after the blocked row"}};
  for (const auto& [id, payload] : moved) {
    SCOPED_TRACE(id);
    const StoredRow& was = before.at(id);
    const StoredRow& now = after.at(id);
    EXPECT_EQ(now.key_version, text("v2"));
    EXPECT_EQ(now.endpoint, was.endpoint);
    EXPECT_EQ(now.created_at, was.created_at);
    EXPECT_EQ(now.nonce.type, SQLITE_BLOB);
    EXPECT_EQ(now.nonce.bytes.size(), kRecordNonceSize);
    EXPECT_NE(now.nonce, was.nonce);
    EXPECT_EQ(open_with(new_key_, now), payload);
    // Opening under the new key alone would not prove the move; the old key must fail on the same
    // row.
    EXPECT_EQ(open_with(old_key_, now), std::nullopt);
  }
  // Equal payloads must not give equal rows. One nonce reused for the whole rotation would show
  // here, since the key and the text are the same.
  EXPECT_NE(after.at(moved_a).nonce, after.at(moved_b).nonce);
  EXPECT_NE(after.at(moved_a).cipher, after.at(moved_b).cipher);

  for (const auto id :
       {newer, third, foreign, nonce11, nonce13, short_cipher, upper, null_version, blocked}) {
    // The comparison takes in the whole row, so a rewritten nonce counts as a change even where
    // the version stayed.
    EXPECT_EQ(after.at(id), before.at(id)) << "row " << id << " changed";
  }
}

TEST_F(KeyRotation, NoRowOfTheOldVersionWritesNothing) {
  insert_sealed("/new", new_key_, "x", text("v2"));
  // The trailing space makes this another version, so matching by prefix or after trimming would
  // wrongly pick the row up.
  insert_sealed("/v1x", old_key_, "x", text("v1 "));
  const auto before = rows_by_id();
  ASSERT_TRUE(rotate().ok());
  EXPECT_EQ(rows_by_id(), before);
}

TEST_F(KeyRotation, EmptyOldVersionSelectsRowsStoredBeforeVersionsExisted) {
  const auto unlabelled = insert_sealed("/old", old_key_, "x", text(""));
  // The empty string is matched like any other version. It finds rows whose version is empty text,
  // which is not the same as NULL.
  ASSERT_TRUE(reencrypt_rows_for_new_key(connection_, new_key_, "v2", old_key_, "").ok());
  EXPECT_EQ(rows_by_id().at(unlabelled).key_version, text("v2"));
}

struct BadKeys {
  const char* name;
  std::size_t old_size;
  std::size_t new_size;
  const char* prefix;
};

TEST_F(KeyRotation, KeysOfTheWrongLengthEndItBeforeAnyRow) {
  insert_sealed("/a", old_key_, "x", text("v1"));
  const auto before = rows_by_id();
  // When both keys are too short the message names the old one, so the old key is checked first.
  // One table serves the three cases because none of them may change it.
  const BadKeys cases[] = {
      {"old 16", 16, 32, "cipher old: "},
      {"old 16, new 16", 16, 16, "cipher old: "},
      {"new 31", 32, 31, "cipher new: "},
  };
  for (const BadKeys& c : cases) {
    SCOPED_TRACE(c.name);
    const Status result = reencrypt_rows_for_new_key(connection_, key_filled(0x22, c.new_size),
                                                     "v2", key_filled(0x11, c.old_size), "v1");
    ASSERT_FALSE(result.ok());
    const std::string& message = result.failure().message();
    // rfind with position 0 can match only at the start, so this tests for a prefix. The next
    // check wants some detail after it.
    EXPECT_EQ(message.rfind(c.prefix, 0), 0u) << message;
    EXPECT_GT(message.size(), std::string(c.prefix).size());
    EXPECT_EQ(rows_by_id(), before);
  }
}

// A cipher stored as text ends the rotation at that row: the rows met before it are
// rewritten, the rows after it keep the old version.
TEST_F(KeyRotation, ValueOfTheWrongTypeEndsItAtThatRow) {
  const auto first = insert_sealed("/first", old_key_, "one", text("v1"));
  const auto bad =
      testing::insert_row(db(), "/bad", text("not a blob"), blob(Bytes(12, 1)), text("v1"));
  const auto last = insert_sealed("/last", old_key_, "three", text("v1"));
  const auto before = rows_by_id();

  const Status result = rotate();
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.failure().message().find("cipher"), std::string::npos)
      << result.failure().message();
  const auto after = rows_by_id();
  // The rows are not rewritten as one unit: the first row keeps its new key and version although
  // the rotation as a whole failed.
  EXPECT_EQ(after.at(first).key_version, text("v2"));
  EXPECT_EQ(open_with(new_key_, after.at(first)), "one");
  EXPECT_EQ(after.at(bad), before.at(bad));
  EXPECT_EQ(after.at(last), before.at(last));
}

TEST_F(KeyRotation, NonceOfTheWrongTypeEndsItToo) {
  const auto bad =
      testing::insert_row(db(), "/bad", blob(Bytes(20, 1)), text("twelve chars"), text("v1"));
  const auto before = rows_by_id();
  const Status result = rotate();
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.failure().message().find("nonce"), std::string::npos);
  EXPECT_EQ(rows_by_id().at(bad), before.at(bad));
}

TEST_F(KeyRotation, MissingTableGivesTheDatabaseError) {
  testing::run_sql(db(), "DROP TABLE encrypted_records");
  const Status result = rotate();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.failure().message(), "no such table: encrypted_records");
  // Given a null statement, SQLite returns the first one still open on the connection, so null
  // means that none is left.
  EXPECT_EQ(sqlite3_next_stmt(db(), nullptr), nullptr);
}

TEST_F(KeyRotation, LeavesNoStatementOpen) {
  insert_sealed("/a", old_key_, "x", text("v1"));
  // With this row the rotation stops in the middle of reading, the path on which a statement or a
  // transaction could be left open.
  testing::insert_row(db(), "/bad", text("t"), blob(Bytes(12, 1)), text("v1"));
  EXPECT_FALSE(rotate().ok());
  EXPECT_EQ(sqlite3_next_stmt(db(), nullptr), nullptr);
  // Autocommit is 1 only outside a transaction.
  EXPECT_EQ(sqlite3_get_autocommit(db()), 1);
}

}  // namespace
}  // namespace zamlora::cache
