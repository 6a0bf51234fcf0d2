// Faults of the disk and of other connections, each with the outcome the cache commands give:
// injected through the fault VFS (cache/tests/fault_vfs.h), a damaged file, or a second
// connection that holds the database.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "cache/cached_listing.h"
#include "fault_vfs.h"
#include "listing_fixture.h"

namespace zamlora::cache::testing {
namespace {

const std::string kFailed = "<فك التشفير فشل>";

class Faults : public ListingTest {
 public:
  void SetUp() override {
    install_fault_vfs();
    ListingTest::SetUp();
  }
  void TearDown() override { set_fault_plan({}); }

  // A database of three rows sealed under a key that the test's slots hold.
  void three_rows() {
    create_database();
    slots_.store({key_, "v1", kUnexpired});
    for (std::int64_t id = 1; id <= 3; ++id) {
      insert_sealed(id, "/r" + std::to_string(id), key_, "p" + std::to_string(id), text("v1"));
    }
  }
  std::string three_rows_json() const {
    std::string json = "[";
    for (std::int64_t id = 3; id >= 1; --id) {
      if (id != 3) json += ',';
      json += "{\"id\":" + std::to_string(id) + ",\"endpoint\":\"/r" + std::to_string(id) +
              "\",\"payload\":\"p" + std::to_string(id) + "\",\"created_at\":\"" + kStoredAt +
              "\"}";
    }
    return json + "]";
  }

  void overwrite(std::int64_t offset, std::size_t count) const {
    std::fstream file(db_file(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    const std::string garbage(count, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }

  SecureBytes key_ = key_of(0x11);
};

// Each fault and what list_cached answers; the faults that make SQLite wait see out the busy
// time-out of 5 seconds.
TEST_F(Faults, ListingUnderEachFault) {
  struct Case {
    const char* fault;
    std::function<void(Faults&, DbConnection&)> arrange;
    std::string expected;  // the answer, or "error: " and the command's error text
    bool waits_busy_timeout;
  };
  const Case cases[] = {
      {"a busy lock on the table's creation",
       [](Faults& t, DbConnection&) {
         t.three_rows();
         set_fault_plan({.busy_on_lock = true});
       },
       "error: تهيئة الجدول", true},
      {"a file that is not a database",
       [](Faults& t, DbConnection&) {
         std::ofstream(t.db_file(), std::ios::binary) << std::string(8192, '\x5A');
       },
       "error: تهيئة الجدول", false},
      {"a damaged table page",
       [](Faults& t, DbConnection& other) {
         t.three_rows();
         other = t.raw();
         sqlite3_stmt* stmt = nullptr;
         sqlite3_prepare_v2(other.get(),
                            "SELECT rootpage FROM sqlite_master WHERE name = 'encrypted_records'",
                            -1, &stmt, nullptr);
         ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
         const std::int64_t root = sqlite3_column_int64(stmt, 0);
         sqlite3_finalize(stmt);
         other = DbConnection();
         t.overwrite((root - 1) * 4096, 4096);
       },
       "error: database disk image is malformed", false},
      {"another connection holding an exclusive lock",
       [](Faults& t, DbConnection& other) {
         t.three_rows();
         other = t.raw();
         run_sql(other.get(), "BEGIN EXCLUSIVE; DELETE FROM encrypted_records WHERE id = 1;");
       },
       "error: تهيئة الجدول", true},
      {"another connection with an uncommitted write",
       [](Faults& t, DbConnection& other) {
         t.three_rows();
         other = t.raw();
         run_sql(other.get(), "BEGIN IMMEDIATE; DELETE FROM encrypted_records WHERE id = 1;");
       },
       "three rows", false},
      {"another connection reading",
       [](Faults& t, DbConnection& other) {
         t.three_rows();
         other = t.raw();
         run_sql(other.get(), "BEGIN; SELECT count(*) FROM encrypted_records;");
       },
       "three rows", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ListingTest::SetUp();
    set_fault_plan({});
    DbConnection other;
    c.arrange(*this, other);
    const std::string expected = c.expected == "three rows" ? three_rows_json() : c.expected;

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(list_json(), expected);
    const auto took = std::chrono::steady_clock::now() - started;
    if (c.waits_busy_timeout) {
      EXPECT_GE(took, std::chrono::milliseconds(4900));
    } else {
      EXPECT_LT(took, std::chrono::milliseconds(4900));
    }
    set_fault_plan({});
  }
}

// Writes that start failing part-way through a rotation (a full disk, an I/O error) leave the
// rows already rotated under the new key; once the disk works again the next listing reads every
// row: the rotated ones open, the others (still under the expired key) get the failure payload.
TEST_F(Faults, WritesFailingDuringARotation) {
  for (const int error : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(error);
    ListingTest::SetUp();
    SessionKeySlots fresh{[] { return UtcInstant{kListingNow, 0}; }};
    const SecureBytes old_key = key_of(0x11);
    const SecureBytes new_key = key_of(0x22);
    create_database();
    constexpr int kRows = 6;
    for (std::int64_t id = 1; id <= kRows; ++id) {
      insert_sealed(id, "/r" + std::to_string(id), old_key, "p" + std::to_string(id), text("v1"));
    }
    slots_.store({key_of(0x99), "v0", kExpired});  // empties the previous slot of older tests
    slots_.store({old_key, "v1", kExpired});
    server_key_ = ServerKey{new_key, "v2"};
    key_requests_ = 0;

    // Each committed UPDATE writes the row's page and the header page: two commits go through.
    set_fault_plan({.main_writes_before_failure = 4, .write_error = error});
    auto during = list_cached_records(keys());
    ASSERT_TRUE(during.ok()) << during.failure().message();
    EXPECT_EQ(during.value().size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(key_requests_, 1);
    set_fault_plan({});

    auto after = list_cached_records(keys());
    ASSERT_TRUE(after.ok()) << after.failure().message();
    ASSERT_EQ(after.value().size(), static_cast<std::size_t>(kRows));
    int rotated = 0;
    // Ascending id: the rotation met the rows in this order, so the rotated ones come first.
    for (auto record = after.value().rbegin(); record != after.value().rend(); ++record) {
      const bool opened = record->payload == "p" + std::to_string(record->id);
      if (opened) {
        EXPECT_EQ(rotated, record->id - 1) << "row " << record->id << " rotated after a gap";
        ++rotated;
      } else {
        EXPECT_EQ(record->payload, kFailed);
      }
    }
    EXPECT_EQ(rotated, 2);

    auto check = raw();
    auto verdict = prepare(check.get(), "PRAGMA integrity_check");
    ASSERT_TRUE(verdict.ok());
    ASSERT_EQ(sqlite3_step(verdict.value().get()), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(verdict.value().get(), 0)),
                 "ok");
  }
}

}  // namespace
}  // namespace zamlora::cache::testing
