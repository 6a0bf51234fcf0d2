// The set-up hook with and without a data folder it can resolve and create, and the
// set-once cell it fills.
#include "app/setup_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "data_dir/app_data_dir.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace zamlora::app {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// Stands in for APP_DATA_DIR: a cell that keeps the first value, like the process's own.
struct Cell {
  std::optional<fs::path> value;
  std::function<void(fs::path)> remember() {
    return [this](fs::path folder) {
      if (!value) value = std::move(folder);
    };
  }
  fs::path get() const { return value.value_or(fs::path{}); }
};

class SetupAppTest : public ::testing::Test {
 protected:
  const test::TempDir folder_;
  const fs::path root_ = folder_.path();
};

TEST_F(SetupAppTest, CreatesThePrivateFolderAndRemembersIt) {
  const ScopedEnv xdg("XDG_DATA_HOME", (root_ / "share").c_str());
  Cell cell;
  setup_app(cell.remember());
  const fs::path expected = root_ / "share" / "com.qelt.zamlora";
  EXPECT_EQ(cell.get(), expected);
  struct stat info {};
  ASSERT_EQ(::stat(expected.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A second start finds the folder present: no error, same value.
  Cell again;
  setup_app(again.remember());
  EXPECT_EQ(again.get(), expected);
}

TEST_F(SetupAppTest, FallsBackToHomeWhenXdgIsRelative) {
  const ScopedEnv xdg("XDG_DATA_HOME", "relative/share");
  const ScopedEnv home("HOME", root_.c_str());
  Cell cell;
  setup_app(cell.remember());
  EXPECT_EQ(cell.get(), root_ / ".local" / "share" / "com.qelt.zamlora");
  EXPECT_TRUE(fs::is_directory(cell.get()));
}

TEST_F(SetupAppTest, AFileInTheWayIsIgnoredButThePathIsKept) {
  const ScopedEnv xdg("XDG_DATA_HOME", root_.c_str());
  std::ofstream(root_ / "com.qelt.zamlora") << "not a folder";
  Cell cell;
  setup_app(cell.remember());  // must not throw or stop
  EXPECT_EQ(cell.get(), root_ / "com.qelt.zamlora");
  EXPECT_TRUE(fs::is_regular_file(cell.get()));
}

TEST_F(SetupAppTest, NoResolvableFolderLeavesTheCellEmpty) {
  const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  const ScopedEnv home("HOME", std::nullopt);
  Cell cell;
  setup_app(cell.remember());
  EXPECT_TRUE(cell.get().empty());
}

// The process's own hook fills the cache's cell, which keeps its first value.
TEST_F(SetupAppTest, TheProcessHookFillsTheCacheCell) {
  const ScopedEnv xdg("XDG_DATA_HOME", root_.c_str());
  setup_app();
  EXPECT_EQ(data_dir::app_data_dir(), root_ / "com.qelt.zamlora");
  EXPECT_FALSE(data_dir::set_app_data_dir("/elsewhere"));
  EXPECT_EQ(data_dir::app_data_dir(), root_ / "com.qelt.zamlora");
  // The cache database exists from the start.
  EXPECT_TRUE(fs::exists(root_ / "com.qelt.zamlora" / "encrypted_cache.db"));
}

}  // namespace
}  // namespace zamlora::app
