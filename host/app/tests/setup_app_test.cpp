// The set-up hook with and without a data folder it can create, and the folder it takes from
// start-up.
#include "app/setup_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "data_dir/app_data_dir.h"
#include "data_dir/data_dir.h"
#include "testing/data_folder.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace zamlora::app {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// The environment a start would see, resolved into the process's cell as start-up does.
void start_with_environment() { test::refill_data_folder_from_env(); }

fs::path stored_folder() {
  const data_dir::AppDataDir stored = data_dir::app_data_dir();
  const auto* folder = std::get_if<fs::path>(&stored);
  return folder != nullptr ? *folder : fs::path{};
}

class SetupAppTest : public ::testing::Test {
 protected:
  const test::TempDir folder_;
  const fs::path root_ = folder_.path();
};

TEST_F(SetupAppTest, CreatesThePrivateFolderAndRemembersIt) {
  const ScopedEnv xdg("XDG_DATA_HOME", (root_ / "share").c_str());
  start_with_environment();
  setup_app();
  const fs::path expected = root_ / "share" / "com.qelt.zamlora";
  EXPECT_EQ(stored_folder(), expected);
  struct stat info {};
  ASSERT_EQ(::stat(expected.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A second start finds the folder present: no error, same value.
  start_with_environment();
  setup_app();
  EXPECT_EQ(stored_folder(), expected);
}

TEST_F(SetupAppTest, FallsBackToHomeWhenXdgIsRelative) {
  const ScopedEnv xdg("XDG_DATA_HOME", "relative/share");
  const ScopedEnv home("HOME", root_.c_str());
  start_with_environment();
  setup_app();
  EXPECT_EQ(stored_folder(), root_ / ".local" / "share" / "com.qelt.zamlora");
  EXPECT_TRUE(fs::is_directory(stored_folder()));
}

TEST_F(SetupAppTest, AFileInTheWayIsIgnoredButThePathIsKept) {
  const ScopedEnv xdg("XDG_DATA_HOME", root_.c_str());
  std::ofstream(root_ / "com.qelt.zamlora") << "not a folder";
  start_with_environment();
  setup_app();  // must not throw or stop
  EXPECT_EQ(stored_folder(), root_ / "com.qelt.zamlora");
  EXPECT_TRUE(fs::is_regular_file(stored_folder()));
}

TEST_F(SetupAppTest, NoResolvableFolderKeepsTheResolversText) {
  const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  const ScopedEnv home("HOME", std::nullopt);
  // The cache falls back to the current folder: keep it in the test's.
  const fs::path previous_cwd = fs::current_path();
  fs::current_path(root_);
  start_with_environment();
  setup_app();
  fs::current_path(previous_cwd);
  EXPECT_EQ(data_dir::app_data_dir(), data_dir::resolve_app_data_dir());
  EXPECT_TRUE(std::holds_alternative<std::string>(data_dir::app_data_dir()));
}

// The hook keeps the folder start-up resolved, whatever the environment says by then.
TEST_F(SetupAppTest, TheHookUsesTheFolderResolvedAtStart) {
  {
    const ScopedEnv xdg("XDG_DATA_HOME", root_.c_str());
    start_with_environment();
  }
  const ScopedEnv elsewhere("XDG_DATA_HOME", (root_ / "elsewhere").c_str());
  setup_app();
  EXPECT_EQ(stored_folder(), root_ / "com.qelt.zamlora");
  EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
  // The cache database exists from the start.
  EXPECT_TRUE(fs::exists(root_ / "com.qelt.zamlora" / "encrypted_cache.db"));
}

}  // namespace
}  // namespace zamlora::app
