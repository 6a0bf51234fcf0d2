// Opening the cache database: the table's exact text, the migration of older tables, failure
// texts, the connection's settings, the data folder cell and the init_db command.
#include "cache/cache_db.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <variant>

#include "cache/cache_commands.h"
#include "data_dir/app_data_dir.h"
#include "test_support.h"
#include "testing/in_child.h"
#include "testing/temp_dir.h"

namespace zamlora::cache {

using data_dir::app_data_dir;
using data_dir::refill_app_data_dir;
namespace {

using test::expect_in_child;
using test::TempDir;
using testing::Bytes;

namespace fs = std::filesystem;

// Gives the CREATE statement as SQLite keeps it, or an empty string when the table does not exist.
// The text is copied into the returned string before the statement is finalized, as SQLite's
// pointer does not outlive it.
std::string schema_sql(sqlite3* db) {
  auto query = prepare(db, "SELECT sql FROM sqlite_master WHERE name = 'encrypted_records'");
  EXPECT_TRUE(query.ok());
  if (!query || sqlite3_step(query.value().get()) != SQLITE_ROW) return {};
  return reinterpret_cast<const char*>(sqlite3_column_text(query.value().get(), 0));
}

// Column 1 of table_info is the column's name, and the rows come in table order, so the tests can
// compare position as well. A missing table yields no rows and thus an empty list.
std::vector<std::string> column_names(sqlite3* db) {
  std::vector<std::string> names;
  auto query = prepare(db, "PRAGMA table_info(encrypted_records)");
  EXPECT_TRUE(query.ok());
  if (!query) return names;
  while (sqlite3_step(query.value().get()) == SQLITE_ROW) {
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query.value().get(), 1)));
  }
  return names;
}

// Binary mode keeps the bytes unchanged, as the callers compare whole database files.
std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of a freshly created table. A migrated one has key_version last instead.
const std::vector<std::string> kAllColumns = {"id",    "endpoint",    "cipher",
                                              "nonce", "key_version", "created_at"};

TEST(CacheDb, FirstOpenCreatesTheFileWithTheExactTable) {
  TempDir folder;
  auto connection = open_cache_db_in(folder.path());
  ASSERT_TRUE(connection.ok()) << connection.failure().message();
  EXPECT_TRUE(fs::exists(folder.path() / "encrypted_cache.db"));
  // The records are the user's own, even under a lax umask.
  EXPECT_EQ(fs::status(folder.path() / "encrypted_cache.db").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  // Pins the length of the statement, so even a change of spacing in it fails the test.
  EXPECT_EQ(kCreateTableSql.size(), 304u);
  std::string stored(kCreateTableSql);
  // SQLite drops IF NOT EXISTS from the text it stores, so the same words are cut out before
  // comparing.
  stored.erase(stored.find(" IF NOT EXISTS"), std::string(" IF NOT EXISTS").size());
  sqlite3* db = connection.value().get();
  EXPECT_EQ(schema_sql(db), stored);
  EXPECT_EQ(column_names(db), kAllColumns);

  // Defaults as declared: '' for the version, the insert time for created_at.
  testing::run_sql(db,
                   "INSERT INTO encrypted_records (endpoint, cipher, nonce) "
                   "VALUES ('/a', x'00', x'00')");
  auto rows = testing::read_rows(db);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key_version, testing::text(""));
  // The insert left created_at out, so the default filled it: "YYYY-MM-DD HH:MM:SS" is 10 + 1 + 8
  // = 19 characters.
  EXPECT_EQ(rows[0].created_at.bytes.size(), 19u);
}

TEST(CacheDb, ConnectionHasTheBusyTimeoutAndNoTransaction) {
  TempDir folder;
  auto connection = open_cache_db_in(folder.path());
  ASSERT_TRUE(connection.ok());
  sqlite3* db = connection.value().get();
  auto query = prepare(db, "PRAGMA busy_timeout");
  ASSERT_TRUE(query.ok());
  ASSERT_EQ(sqlite3_step(query.value().get()), SQLITE_ROW);
  // In milliseconds: a locked database is retried for up to five seconds before SQLite reports it
  // busy.
  EXPECT_EQ(sqlite3_column_int(query.value().get(), 0), 5000);
  // Finalizes the test's own statement, as it would otherwise be the one found by
  // sqlite3_next_stmt below.
  query.value().reset();
  // Autocommit is 1 while no transaction is open, so this shows that opening left none behind.
  EXPECT_EQ(sqlite3_get_autocommit(db), 1);
  EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr) << "a statement was left prepared";
}

TEST(CacheDb, OldTableWithoutKeyVersionIsMigratedWithItsRows) {
  TempDir folder;
  const fs::path file = folder.path() / "encrypted_cache.db";
  {
    // Scoped so that the connection that builds the old table is closed before the code under test
    // opens the file.
    DbConnection old = testing::open_raw(file);
    testing::run_sql(old.get(),
                     "CREATE TABLE encrypted_records (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "endpoint TEXT NOT NULL, cipher BLOB NOT NULL, nonce BLOB NOT NULL, "
                     "created_at TEXT DEFAULT (datetime('now')));"
                     "INSERT INTO encrypted_records (endpoint, cipher, nonce, created_at) VALUES "
                     "('/one', x'0102', x'0304', '2024-01-02 03:04:05'),"
                     "('/two', x'05', x'06', '2024-02-03 04:05:06');");
  }
  auto connection = open_cache_db_in(folder.path());
  ASSERT_TRUE(connection.ok()) << connection.failure().message();
  sqlite3* db = connection.value().get();
  // ALTER TABLE adds a column at the end, so key_version follows created_at here, unlike in
  // kAllColumns.
  EXPECT_EQ(column_names(db), (std::vector<std::string>{"id", "endpoint", "cipher", "nonce",
                                                        "created_at", "key_version"}));
  auto rows = testing::read_rows(db);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].endpoint, testing::text("/one"));
  EXPECT_EQ(rows[0].cipher, testing::blob({1, 2}));
  EXPECT_EQ(rows[0].nonce, testing::blob({3, 4}));
  EXPECT_EQ(rows[0].created_at, testing::text("2024-01-02 03:04:05"));
  EXPECT_EQ(rows[1].endpoint, testing::text("/two"));
  // Rows from before the migration read as having the empty version, the same as the column's
  // default in a new table.
  for (const auto& row : rows) EXPECT_EQ(row.key_version, testing::text(""));
}

// SQLite compares column names without regard to case, so adding key_version beside KEY_VERSION
// would be refused as a duplicate. The opening must therefore recognise the other spelling.
TEST(CacheDb, ColumnSpeltInOtherCaseIsNotAddedAgain) {
  TempDir folder;
  {
    DbConnection old = testing::open_raw(folder.path() / "encrypted_cache.db");
    testing::run_sql(old.get(),
                     "CREATE TABLE encrypted_records (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "endpoint TEXT NOT NULL, cipher BLOB NOT NULL, nonce BLOB NOT NULL, "
                     "KEY_VERSION TEXT DEFAULT '', created_at TEXT)");
  }
  auto connection = open_cache_db_in(folder.path());
  ASSERT_TRUE(connection.ok()) << connection.failure().message();
  // The old table already had six columns, so a count of six means that none was added.
  EXPECT_EQ(column_names(connection.value().get()).size(), 6u);
}

TEST(CacheDb, OpeningTwiceLeavesTheFileAsItWas) {
  TempDir folder;
  // The connection is a temporary and closes at the end of this statement, so the bytes are read
  // with no connection open.
  ASSERT_TRUE(open_cache_db_in(folder.path()).ok());
  const std::string before = file_bytes(folder.path() / "encrypted_cache.db");
  ASSERT_TRUE(open_cache_db_in(folder.path()).ok());
  EXPECT_EQ(file_bytes(folder.path() / "encrypted_cache.db"), before);
}

// One row of the failure table: base_folder prepares the temporary folder and returns the path to
// open, and message is the outermost text expected.
struct FailingOpen {
  const char* name;
  std::function<fs::path(const TempDir&)> base_folder;
  const char* message;
};

TEST(CacheDb, FailuresCarryTheirStepTextAndTheDatabaseCause) {
  const FailingOpen cases[] = {
      {"not a database",
       [](const TempDir& t) {
         // The temporary stream is closed at the end of the statement, so the whole content is in
         // the file before it is opened. SQLite reads the header lazily, which is why this case
         // fails at the table step and not at the opening.
         std::ofstream(t.path() / "encrypted_cache.db", std::ios::binary) << std::string(4096, 'z');
         return t.path();
       },
       "تهيئة الجدول"},
      {"missing folder", [](const TempDir& t) { return t.path() / "absent"; },
       "فتح قاعدة البيانات"},
      {"path not UTF-8", [](const TempDir& t) { return t.path() / "bad\xff"; },
       "فتح قاعدة البيانات"},
  };
  for (const FailingOpen& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so the bad file of the first cannot affect the others.
    TempDir folder;
    const fs::path base = c.base_folder(folder);
    auto connection = open_cache_db_in(base);
    ASSERT_FALSE(connection.ok());
    EXPECT_EQ(connection.failure().message(), c.message);
    // Stops the test here when there is no cause, since the next line dereferences it.
    ASSERT_NE(connection.failure().cause(), nullptr);
    EXPECT_FALSE(connection.failure().cause()->message().empty());
    // True for the two cases whose path does not exist. Opening must fail there without creating
    // the folder.
    if (base != folder.path()) {
      EXPECT_FALSE(fs::exists(base)) << "no folder may be created";
    }
  }
}

TEST(CacheDb, FileNotADatabaseIsReportedWithTheDatabaseText) {
  TempDir folder;
  std::ofstream(folder.path() / "encrypted_cache.db", std::ios::binary) << std::string(4096, 'z');
  auto connection = open_cache_db_in(folder.path());
  ASSERT_FALSE(connection.ok());
  // SQLite's own wording, which must arrive unchanged as the cause beneath the step's message.
  EXPECT_EQ(connection.failure().cause()->message(), "file is not a database");
}

TEST(CacheDbFolder, WithoutDataFolderTheCurrentFolderIsUsed) {
  TempDir folder;
  // Run in a child because chdir changes the working folder of the whole process, which would
  // carry over into other tests.
  expect_in_child([&] {
    // Confirms the starting point: no data folder is set, so the lookup holds its string
    // alternative. Otherwise the check on the current folder would prove nothing.
    CHILD_CHECK(std::holds_alternative<std::string>(app_data_dir()));
    CHILD_CHECK(chdir(folder.path().c_str()) == 0);
    CHILD_CHECK(open_and_close_cache_db());
    CHILD_CHECK(fs::exists(folder.path() / "encrypted_cache.db"));
    return 0;
  });
}

TEST(CacheDbFolder, FirstStartCreatesTheDatabaseInTheDataFolder) {
  TempDir folder;
  expect_in_child([&] {
    refill_app_data_dir(folder.path());
    CHILD_CHECK(open_and_close_cache_db());
    const fs::path file = folder.path() / "encrypted_cache.db";
    CHILD_CHECK(fs::exists(file));
    // Looks at the file through a separate raw connection, so the result does not depend on the
    // opening code being tested.
    DbConnection check = testing::open_raw(file);
    CHILD_CHECK(column_names(check.get()) == kAllColumns);
    return 0;
  });
}

TEST(CacheDbFolder, InitDbSucceedsEachTime) {
  TempDir folder;
  expect_in_child([&] {
    refill_app_data_dir(folder.path());
    const auto first = init_db();
    CHILD_CHECK(first.ok());
    const std::string before = file_bytes(folder.path() / "encrypted_cache.db");
    const auto second = init_db();
    CHILD_CHECK(second.ok());
    // The second run finds the table complete and must not write to the file.
    CHILD_CHECK(file_bytes(folder.path() / "encrypted_cache.db") == before);
    return 0;
  });
}

// init_db fails with the opening's outermost message.
TEST(CacheDbFolder, InitDbFailsWithTheOutermostMessage) {
  TempDir folder;
  expect_in_child([&] {
    // The data folder is set to a path that does not exist, so the failure comes from opening the
    // database, and the check below shows that the folder was not created.
    refill_app_data_dir(folder.path() / "absent");
    const auto missing = init_db();
    CHILD_CHECK(!missing.ok() && missing.failure().message() == "فتح قاعدة البيانات");
    CHILD_CHECK(!fs::exists(folder.path() / "absent"));
    return 0;
  });
  // A second child, so that the data folder set in the first does not carry over.
  expect_in_child([&] {
    refill_app_data_dir(folder.path());
    std::ofstream(folder.path() / "encrypted_cache.db", std::ios::binary) << std::string(4096, 'z');
    const auto not_db = init_db();
    CHILD_CHECK(!not_db.ok() && not_db.failure().message() == "تهيئة الجدول");
    // The plain opening must report failure for the same bad file too, here as a false result
    // without a message.
    CHILD_CHECK(!open_and_close_cache_db());
    return 0;
  });
}

}  // namespace
}  // namespace zamlora::cache
