// The set-up hook with and without a data folder it can resolve and create, and the
// set-once cell it fills.
#include "app/setup_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace zamlora::app {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SetupAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zamlora-setup-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(SetupAppTest, CreatesThePrivateFolderAndRemembersIt) {
  const ScopedEnv xdg("XDG_DATA_HOME", (root_ / "share").c_str());
  SetOncePath cell;
  setup_app(cell);
  const fs::path expected = root_ / "share" / "com.qelt.zamlora";
  EXPECT_EQ(cell.get(), expected);
  struct stat info {};
  ASSERT_EQ(::stat(expected.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A second start finds the folder present: no error, same value.
  SetOncePath again;
  setup_app(again);
  EXPECT_EQ(again.get(), expected);
}

TEST_F(SetupAppTest, FallsBackToHomeWhenXdgIsRelative) {
  const ScopedEnv xdg("XDG_DATA_HOME", "relative/share");
  const ScopedEnv home("HOME", root_.c_str());
  SetOncePath cell;
  setup_app(cell);
  EXPECT_EQ(cell.get(), root_ / ".local" / "share" / "com.qelt.zamlora");
  EXPECT_TRUE(fs::is_directory(cell.get()));
}

TEST_F(SetupAppTest, AFileInTheWayIsIgnoredButThePathIsKept) {
  const ScopedEnv xdg("XDG_DATA_HOME", root_.c_str());
  std::ofstream(root_ / "com.qelt.zamlora") << "not a folder";
  SetOncePath cell;
  setup_app(cell);  // must not throw or stop
  EXPECT_EQ(cell.get(), root_ / "com.qelt.zamlora");
  EXPECT_TRUE(fs::is_regular_file(cell.get()));
}

TEST_F(SetupAppTest, NoResolvableFolderLeavesTheCellEmpty) {
  const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  const ScopedEnv home("HOME", nullptr);
  SetOncePath cell;
  setup_app(cell);
  EXPECT_TRUE(cell.get().empty());
}

TEST(SetOncePath, KeepsTheFirstValue) {
  SetOncePath cell;
  EXPECT_TRUE(cell.get().empty());
  EXPECT_TRUE(cell.set("/first"));
  EXPECT_FALSE(cell.set("/second"));
  EXPECT_EQ(cell.get(), "/first");
}

}  // namespace
}  // namespace zamlora::app
