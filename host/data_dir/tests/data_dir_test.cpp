// Which environment gives the data folder, and the failure when none does.
#include "data_dir/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace {

using zamlora::test::ScopedEnv;

// The table runs the resolver under different XDG_DATA_HOME and HOME pairs and compares the path,
// or expects a non-empty failure text. A separate test checks permission bits on real folders in a
// temporary directory.
struct DataDirCase {
  const char* label;
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
  std::optional<std::string> expected;  // nullopt: the resolver fails
};

// Test names show the row label rather than the row's bytes.
void PrintTo(const DataDirCase& row, std::ostream* out) { *out << row.label; }

class DataDir : public testing::TestWithParam<DataDirCase> {};

TEST_P(DataDir, Resolves) {
  const DataDirCase& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
  ScopedEnv home("HOME", c.home);
  auto resolved = zamlora::data_dir::resolve_app_data_dir();
  if (c.expected) {
    // ASSERT rather than EXPECT, since std::get on the wrong alternative would throw.
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(resolved));
    EXPECT_EQ(std::get<std::filesystem::path>(resolved).string(), *c.expected);
  } else {
    ASSERT_TRUE(std::holds_alternative<std::string>(resolved));
    EXPECT_FALSE(std::get<std::string>(resolved).empty());
  }
}

// The labels become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Environment, DataDir,
    testing::Values(
        DataDirCase{"absolute_xdg", "/x/data", "/home/u", "/x/data/com.qelt.zamlora"},
        DataDirCase{"relative_xdg_ignored", "x/data", "/home/u",
                    "/home/u/.local/share/com.qelt.zamlora"},
        DataDirCase{"empty_xdg", "", "/home/u", "/home/u/.local/share/com.qelt.zamlora"},
        DataDirCase{"no_xdg", std::nullopt, "/home/u", "/home/u/.local/share/com.qelt.zamlora"},
        DataDirCase{"no_home", std::nullopt, std::nullopt, std::nullopt},
        DataDirCase{"relative_home", "rel", "rel/home", std::nullopt}),
    [](const testing::TestParamInfo<DataDirCase>& row) { return row.param.label; });

// Whichever part makes the folder first makes it private; one that exists is left alone.
TEST(CreateAppDataDir, MakesThePrivateFolderWithItsParents) {
  const zamlora::test::TempDir folder;
  // Neither root nor "share" exists yet, so the first call has to make both parents before the
  // private folder.
  const std::filesystem::path root = folder.path() / "root";  // made by the code under test
  // A umask of 0 leaves the mode to the code alone; under 0077 even a folder requested as 0755
  // would come out as 0700 and pass. The old mask is restored before the assertions, since a
  // failing ASSERT returns early.
  const mode_t mask = ::umask(0);
  zamlora::data_dir::create_app_data_dir(root / "share" / "com.qelt.zamlora");
  // Made with umask 0 this folder would be 0777, so chmod gives it a known mode that differs from
  // 0700.
  std::filesystem::create_directories(root / "open");
  ::chmod((root / "open").c_str(), 0755);
  // mkdir fails on the existing folder and changes nothing, which the 0755 check below confirms.
  zamlora::data_dir::create_app_data_dir(root / "open");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat((root / "share" / "com.qelt.zamlora").c_str(), &info), 0);
  // st_mode also carries the file type, so the mask keeps just the nine permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((root / "open").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

}  // namespace
