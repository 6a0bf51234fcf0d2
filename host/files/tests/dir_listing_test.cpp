// list_dir_entries: the order, what counts as a folder, how entry paths are joined, and the
// exact JSON form of the answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "dispatch/tests/test_support.h"
#include "testing/temp_dir.h"

namespace {

using zamlora::test::answer_of;
using zamlora::test::args;
using zamlora::test::TempDir;
using zamlora::test::write_bytes;

// The expected compact answer for entries given as (name, is_dir), joined to `folder`.
std::string listing(const std::string& folder,
                    const std::vector<std::pair<std::string, bool>>& entries) {
  // ordered_json keeps the keys as inserted (name, path, is_dir), where plain json would sort
  // is_dir first. The tests compare text, so key order counts as much as entry order.
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& [name, is_dir] : entries) {
    array.push_back({{"name", name}, {"path", folder + name}, {"is_dir", is_dir}});
  }
  return array.dump();
}

// Names are chosen so that other orders fail: "Zeta" precedes "src" only when case is not folded
// (0x5A before 0x73), "file10.py" precedes "file2.py" only without numeric sorting, and "a"
// precedes "a.py" as its prefix. The Arabic name starts with byte 0xD9 and so comes after all
// ASCII names.
TEST(ListDir, FoldersFirstThenNamesInByteOrder) {
  TempDir dir;
  for (const char* folder : {"src", "Zeta"}) ::mkdir((dir / folder).c_str(), 0755);
  for (const char* file :
       {"b.py", "B.py", "a.py", "a", "ملف.py", "file2.py", "file10.py", ".hidden"}) {
    write_bytes(dir / file, "");
  }
  const auto answer = answer_of("list_dir_entries", args({{"path", dir.path()}}));
  ASSERT_TRUE(answer.ok) << answer.text;
  EXPECT_EQ(answer.text, listing(dir.path().string() + "/", {{"Zeta", true},
                                                             {"src", true},
                                                             {".hidden", false},
                                                             {"B.py", false},
                                                             {"a", false},
                                                             {"a.py", false},
                                                             {"b.py", false},
                                                             {"file10.py", false},
                                                             {"file2.py", false},
                                                             {"ملف.py", false}}));
}

// The link's position is checked as well as its flag: counted as a folder, "a-link" would come
// before "real" instead of after it.
TEST(ListDir, LinkToAFolderCountsAsAFile) {
  TempDir dir;
  ::mkdir((dir / "real").c_str(), 0755);
  ASSERT_EQ(::symlink((dir / "real").c_str(), (dir / "a-link").c_str()), 0);
  write_bytes(dir / "b.py", "");
  const auto answer = answer_of("list_dir_entries", args({{"path", dir.path()}}));
  EXPECT_EQ(answer.text, listing(dir.path().string() + "/",
                                 {{"real", true}, {"a-link", false}, {"b.py", false}}));
}

TEST(ListDir, NameThatIsNotUtf8IsShownWithReplacementCharacter) {
  TempDir dir;
  // The byte 0xFF occurs in no valid UTF-8 text. It sorts after "b.py" both raw and as U+FFFD
  // (bytes EF BF BD), so this test does not settle whether names are sorted before or after the
  // replacement.
  write_bytes(dir / "\xFF.py", "");
  write_bytes(dir / "b.py", "");
  const auto answer = answer_of("list_dir_entries", args({{"path", dir.path()}}));
  EXPECT_EQ(answer.text,
            listing(dir.path().string() + "/", {{"b.py", false}, {"\uFFFD.py", false}}));
}

// The entry path is the folder path as sent, with "/" added only when it does not end in one.
TEST(ListDir, EntryPathJoinsWithOneSlash) {
  TempDir dir;
  ::mkdir((dir / "w").c_str(), 0755);
  write_bytes(dir / "w/a.py", "");
  // Both spellings must give "w/a.py" under the test folder: a slash added regardless would give
  // "w//a.py" for the second, and none at all "wa.py" for the first.
  for (const std::string& folder : {dir / "w", dir / "w/"}) {
    const auto answer = answer_of("list_dir_entries", args({{"path", folder}}));
    EXPECT_EQ(answer.text, listing(dir / "w/", {{"a.py", false}})) << folder;
  }
  // A relative path stays relative in the answer.
  const std::string previous = std::filesystem::current_path().string();
  // The working directory belongs to the whole process, so it must be restored before the test
  // ends. The check in between is an EXPECT, since a failed ASSERT would return and skip the way
  // back.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_EQ(answer_of("list_dir_entries", args({{"path", "w"}})).text,
            listing("w/", {{"a.py", false}}));
  ASSERT_EQ(::chdir(previous.c_str()), 0);
}

struct ListFailure {
  const char* label;
  std::string relative;  // appended to the test folder; "<empty>" for the empty path
  std::string expected;
};

// Test names show the row label rather than the row's bytes.
void PrintTo(const ListFailure& row, std::ostream* out) { *out << row.label; }

class ListDirFails : public testing::TestWithParam<ListFailure> {};

TEST_P(ListDirFails, WithTheSystemText) {
  TempDir dir;
  write_bytes(dir / "f.py", "");
  // The empty path needs a marker of its own: joining an empty `relative` to the test folder would
  // name that folder, which exists and can be listed.
  const std::string path = GetParam().relative == "<empty>" ? "" : dir / GetParam().relative;
  const auto answer = answer_of("list_dir_entries", args({{"path", path}}));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, GetParam().expected);
}

// The numbers are Linux's ENOENT (2) and ENOTDIR (20). The last argument turns each label into
// part of the test's name, so labels must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ListDirFails,
    testing::Values(ListFailure{"missing", "none", "No such file or directory (os error 2)"},
                    ListFailure{"empty_path", "<empty>", "No such file or directory (os error 2)"},
                    ListFailure{"a_file", "f.py", "Not a directory (os error 20)"}),
    [](const testing::TestParamInfo<ListFailure>& row) { return row.param.label; });

// Also shows that "." and "..", which the system reports even for an empty folder, are not passed
// on as entries.
TEST(ListDir, EmptyFolderIsAnEmptyArray) {
  TempDir dir;
  EXPECT_EQ(answer_of("list_dir_entries", args({{"path", dir.path()}})).text, "[]");
}

TEST(ListDirPermissions, UnreadableFolderFailsWithAccessDenied) {
  // Root may read a folder whatever its mode, so the refusal appears only in an unprivileged
  // process. Mode 0300 leaves the owner write and search permission but no read, which is what
  // listing needs.
  RUN_UNPRIVILEGED();
  TempDir dir;
  ::mkdir((dir / "closed").c_str(), 0300);
  const auto answer = answer_of("list_dir_entries", args({{"path", dir / "closed"}}));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "Permission denied (os error 13)");
}

}  // namespace
