// The listing fixture: data folder, stand-in client and row helpers.
#include "listing_fixture.h"

#include "cache/cache_db.h"
#include "cache/cached_listing.h"
#include "cache/key_rotation.h"
#include "cache/record_cipher.h"
#include "data_dir/app_data_dir.h"
#include "testing/temp_dir.h"

namespace zamlora::cache::testing {

using data_dir::refill_app_data_dir;

// Gives the listing tests a database with crafted rows and a key source that imitates the
// session-key client, then returns the listing as one string. SetUp removes the old database,
// create_database makes a new one, and the insert methods need its table to exist. The callbacks
// from keys share the slots, the server key and the counters of the fixture, so a listing can
// store a key and rotate rows as it runs.
SecureBytes key_of(unsigned char fill, std::size_t size) { return SecureBytes(Bytes(size, fill)); }

SealedValues seal_for_test(const SecureBytes& key, const Bytes& payload) {
  auto cipher = RecordCipher::create(key);
  EXPECT_TRUE(cipher.ok());
  auto sealed = cipher.value().seal(payload);
  EXPECT_TRUE(sealed.ok());
  return {blob(sealed.value().cipher), blob(sealed.value().nonce)};
}

namespace {

// One data folder per process, stored in the cell start-up would fill.
const std::filesystem::path& data_folder() {
  // The folder is made on the first call and lasts until the process ends. It must come before
  // stored, whose initialiser registers its path exactly once.
  static const test::TempDir folder;
  static const bool stored = [] {
    refill_app_data_dir(folder.path());
    return true;
  }();
  static_cast<void>(stored);
  return folder.path();
}

}  // namespace

void ListingTest::SetUp() {
  db_file_ = data_folder() / std::string(kCacheDbFileName);
  // The second name is SQLite's rollback journal; one left behind could be replayed into the next
  // test's database. Errors go to ignored instead of being thrown.
  for (const char* suffix : {"", "-journal"}) {
    std::error_code ignored;
    std::filesystem::remove(db_file_.string() + suffix, ignored);
  }
}

void ListingTest::create_database() const {
  auto opened = open_cache_db();
  ASSERT_TRUE(opened.ok()) << opened.failure().message();
}

void ListingTest::insert(const CraftedRow& row) const {
  auto connection = raw();
  auto statement = prepare(connection.get(),
                           "INSERT INTO encrypted_records "
                           "(id, endpoint, cipher, nonce, key_version, created_at) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  ASSERT_TRUE(statement.ok()) << statement.failure().message();
  sqlite3_stmt* stmt = statement.value().get();
  // A NULL id leaves the choice of number to SQLite.
  if (row.id) {
    sqlite3_bind_int64(stmt, 1, *row.id);
  } else {
    sqlite3_bind_null(stmt, 1);
  }
  bind_stored(stmt, 2, row.endpoint);
  bind_stored(stmt, 3, row.cipher);
  bind_stored(stmt, 4, row.nonce);
  bind_stored(stmt, 5, row.key_version);
  bind_stored(stmt, 6, row.created_at);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(connection.get());
}

void ListingTest::insert_sealed(std::optional<std::int64_t> id, const std::string& endpoint,
                                const SecureBytes& key, const std::string& payload,
                                const Stored& version) const {
  const SealedValues sealed = seal_for_test(key, bytes_of(payload));
  insert({id, text(endpoint), sealed.cipher, sealed.nonce, version, text(kStoredAt)});
}

SessionKeySource ListingTest::keys() {
  // Both callbacks capture this, so the source must not outlive the fixture.
  return SessionKeySource{
      [this](std::string_view version) { return slots_.get(version); },
      // As the session-key client: the slot while unexpired, else the server's key, stored,
      // and the rows of the replaced version rotated on a connection of its own.
      [this]() -> Result<KeyPair> {
        // Counts each call, while key_requests_ counts only those that no unexpired slot could
        // answer.
        ++current_calls_;
        if (auto cached = slots_.get(std::nullopt)) return std::move(*cached);
        ++key_requests_;
        if (!server_key_) return Failure("connection refused").wrap("طلب مفتاح الجلسة");
        // Must be copied before the store below replaces it. The entry is normally an expired one
        // here, which get would hold back.
        const std::optional<KeyPair> old_key = slots_.copy_current();
        slots_.store({server_key_->key, server_key_->version, server_key_->expires_at});
        if (old_key && old_key->key_version != server_key_->version) {
          // Rotation is a side task: if opening or rotating fails, the new key is still returned.
          if (auto connection = open_cache_db()) {
            static_cast<void>(reencrypt_rows_for_new_key(connection.value(), server_key_->key,
                                                         server_key_->version, old_key->key,
                                                         old_key->key_version));
          }
        }
        return KeyPair{server_key_->key, server_key_->version};
      },
  };
}

std::string ListingTest::list_json() {
  auto records = list_cached_records(keys());
  if (!records) return "error: " + records.failure().message();
  return serialize_cached_records(records.value());
}

}  // namespace zamlora::cache::testing
