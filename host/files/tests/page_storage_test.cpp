// The check that the data folder can hold the page's storage: a usable folder, one where a
// file stands in the way, and one the user may not write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dispatch/tests/test_support.h"
#include "testing/data_folder.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace {

using zamlora::test::answer_of;
using zamlora::test::ScopedEnv;
using zamlora::test::TempDir;
using zamlora::test::write_bytes;

// Makes no folder beforehand, so the command itself has to create the whole chain below the data
// home.
TEST(PageStorage, UsableFolderIsMadeAndLeftWithoutTheProbe) {
  TempDir dir;
  ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
  // Has to follow the change of XDG_DATA_HOME, so that the command works below this test's own
  // directory.
  zamlora::test::refill_data_folder_from_env();
  const auto answer = answer_of("check_page_storage", "{}");
  EXPECT_TRUE(answer.ok) << answer.text;
  EXPECT_EQ(answer.text, "null");
  const auto folder = dir / "data/com.qelt.zamlora/webview/data";
  // Asserted first because is_empty throws on a path that does not exist.
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(PageStorage, FileInTheWayIsTheSystemsFailure) {
  const std::vector<std::string> in_the_way = {"com.qelt.zamlora", "com.qelt.zamlora/webview",
                                               "com.qelt.zamlora/webview/data"};
  // Each round puts the file one level deeper. The last one blocks the leaf folder itself, where a
  // bare mkdir would report EEXIST, yet the same ENOTDIR text is expected.
  for (const auto& name : in_the_way) {
    SCOPED_TRACE(name);
    TempDir dir;
    ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
    zamlora::test::refill_data_folder_from_env();
    const std::filesystem::path path = dir / ("data/" + name);
    // Makes only the levels above the file: for "com.qelt.zamlora/webview" that is
    // data/com.qelt.zamlora.
    std::filesystem::create_directories(path.parent_path());
    write_bytes(path, "x");
    const auto answer = answer_of("check_page_storage", "{}");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "Not a directory (os error 20)");
  }
}

// Runs unprivileged because root passes over the mode bits. Mode 0500 still lets the folder be
// entered, but webview cannot be created in it.
TEST(PageStoragePermissions, ReadOnlyFolderIsRefused) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
  zamlora::test::refill_data_folder_from_env();
  const std::string folder = dir / "data/com.qelt.zamlora";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
  const auto answer = answer_of("check_page_storage", "{}");
  // Comes before the checks, since removing entries from a folder needs write permission on it.
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "Permission denied (os error 13)");
}

}  // namespace
