// Reading /proc: stat lines whose command names hold blanks and parentheses, a fixture tree
// with a sandbox helper between the host and its web process and another program the host
// started, and the real /proc with a child that holds memory of its own.
#include "memory/process_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace {

using zamlora::memory::descendants_resident_bytes;
using zamlora::memory::parse_stat;
using zamlora::memory::read_stat_file;

// A stat line as Linux writes it, with the given pid, name, parent and resident pages.
std::string stat_text(long pid, const std::string& name, long parent, const std::string& pages) {
  return std::to_string(pid) + " (" + name + ") S " + std::to_string(parent) +
         " 1 1 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 7 0 12345 2147483648 " + pages +
         " 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n";
}

std::string stat_line(long pid, const std::string& name, long parent, long pages) {
  return stat_text(pid, name, parent, std::to_string(pages));
}

struct StatCase {
  const char* label;
  std::string text;
  bool ok;
  long pid;
  long parent;
  std::uint64_t pages;
  std::string name;
};

class StatLines : public testing::TestWithParam<StatCase> {};

TEST_P(StatLines, GiveParentAndResidentPages) {
  const StatCase& c = GetParam();
  const auto stat = parse_stat(c.text);
  ASSERT_EQ(stat.has_value(), c.ok);
  if (!c.ok) return;
  EXPECT_EQ(stat->pid, c.pid);
  EXPECT_EQ(stat->parent, c.parent);
  EXPECT_EQ(stat->resident_pages, c.pages);
  EXPECT_EQ(stat->name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatLines,
    testing::Values(
        StatCase{"plain", stat_line(4321, "WebKitWebProces", 4000, 51200), true, 4321, 4000, 51200,
                 "WebKitWebProces"},
        StatCase{"name_with_blanks_and_parentheses", stat_line(77, "a) 9 (b c) S 1", 76, 12), true,
                 77, 76, 12, "a) 9 (b c) S 1"},
        StatCase{"zombie_without_pages", stat_line(5, "gone", 4, 0), true, 5, 4, 0, "gone"},
        StatCase{"cut_short", "4321 (bwrap) S 4000 1 1 0", false, 0, 0, 0, ""},
        StatCase{"no_name", "4321 bwrap S 4000", false, 0, 0, 0, ""},
        StatCase{"pages_not_a_number", stat_text(9, "x", 8, "12z"), false, 0, 0, 0, ""},
        StatCase{"empty", "", false, 0, 0, 0, ""}),
    [](const testing::TestParamInfo<StatCase>& row) { return row.param.label; });

class FixtureProc : public testing::Test {
 protected:
  void add(long pid, const std::string& name, long parent, long pages) {
    write(std::to_string(pid), stat_line(pid, name, parent, pages));
  }
  void write(const std::string& folder, const std::string& stat) {
    std::filesystem::create_directories(proc_ / folder);
    std::ofstream(proc_ / folder / "stat") << stat;
  }

  const zamlora::test::TempDir folder_;
  const std::filesystem::path proc_ = folder_.path();
};

constexpr std::uint64_t kPage = 4096;

TEST_F(FixtureProc, SumsTheWholeTreeBelowTheRootOnly) {
  add(100, "zamlora", 1, 9000);              // the host itself: not counted
  add(200, "bwrap", 100, 10);                // sandbox helper
  add(300, "WebKitWebProces", 200, 250000);  // the web process, below the helper
  add(50, "WebKitWebProces", 300, 7);        // a lower pid than its parent (pids wrap)
  add(150, "WebKitNetworkPr", 100, 3000);    // the network process
  add(400, "unrelated", 1, 800000);          // elsewhere in the system
  add(500, "its child", 400, 800000);
  add(600, "parent (100) name", 1, 5);  // the root's pid in a name is not a parent link
  add(900, "xdg-open", 100, 400);       // a link handed to the system: not WebKit's
  add(901, "firefox-esr", 900, 90000);
  std::filesystem::create_directories(proc_ / "700");  // ended between listing and reading
  write("800", "800 (broken");                         // unreadable line: left out
  // Opens but fails to read, as the stat of a process that ends between the two does.
  std::filesystem::create_directories(proc_ / "801" / "stat");
  write("self", stat_line(100, "zamlora", 1, 9000));  // not a pid folder

  EXPECT_EQ(descendants_resident_bytes(proc_, 100, kPage),
            (10 + 250000 + 7 + 3000 + 400 + 90000) * kPage);
  EXPECT_EQ(descendants_resident_bytes(proc_, 100, kPage, "WebKit"), (250000 + 7 + 3000) * kPage);
  EXPECT_EQ(descendants_resident_bytes(proc_, 100, kPage, "WebKitWebProces"), (250000 + 7) * kPage);
  EXPECT_EQ(descendants_resident_bytes(proc_, 200, kPage), (250000 + 7) * kPage);
  EXPECT_EQ(descendants_resident_bytes(proc_, 150, kPage), 0u);
}

TEST_F(FixtureProc, AParentLoopIsWalkedOnce) {
  add(10, "root", 1, 1);
  add(11, "a", 12, 2);  // a and b name each other: a damaged tree must not hang the sampler
  add(12, "b", 11, 3);
  add(13, "c", 10, 4);
  add(14, "d", 13, 5);
  EXPECT_EQ(descendants_resident_bytes(proc_, 10, kPage), (4 + 5) * kPage);
  EXPECT_EQ(descendants_resident_bytes(proc_, 11, kPage), 3 * kPage);  // b only, not a again
}

TEST(ProcessTree, NoProcFolderGivesNoFigure) {
  EXPECT_FALSE(descendants_resident_bytes("/nonexistent/proc", 1, kPage).has_value());
}

// The real /proc: a child that has touched 64 MiB is counted, with the exact page size.
TEST(ProcessTree, CountsARealChildsResidentMemory) {
  constexpr std::size_t kHeld = 64 * 1024 * 1024;
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<char> held(kHeld);
    std::memset(held.data(), 1, held.size());
    char byte = 'r';
    if (::write(ready[1], &byte, 1) != 1) std::_Exit(1);
    if (::read(release[0], &byte, 1) < 0) std::_Exit(1);
    std::_Exit(held[kHeld / 2] == 1 ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const auto figure = descendants_resident_bytes("/proc", ::getpid(), page);
  ASSERT_EQ(::write(release[1], "x", 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  ASSERT_TRUE(figure.has_value());
  EXPECT_GE(*figure, kHeld);
  EXPECT_LT(*figure, 4 * kHeld);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(descendants_resident_bytes("/proc", ::getpid(), page), 0u);
}

// A stat file opened while its process lived and read after it ended fails with ESRCH: the
// read gives no text, and nothing is thrown.
TEST(ProcessTree, AVanishedProcessStatReadsAsNoText) {
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(release[1]);
    char byte = 0;
    // Returns when the parent closes its end; what it read does not matter.
    [[maybe_unused]] const ssize_t got = ::read(release[0], &byte, 1);
    std::_Exit(0);
  }
  const std::string path = "/proc/" + std::to_string(child) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::close(release[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(release[0]);
  std::optional<std::string> text;
  EXPECT_NO_THROW(text = read_stat_file(fd));
  ::close(fd);
  EXPECT_FALSE(text.has_value());
}

// Processes below the root start and end all the time while the tree is read, as a shell
// loop beside a run makes them: every reading gives a figure.
TEST(ProcessTree, ReadsTheTreeWhileItsMembersEnd) {
  const pid_t forker = ::fork();
  ASSERT_GE(forker, 0);
  if (forker == 0) {
    for (;;) {
      const pid_t brief = ::fork();
      if (brief == 0) std::_Exit(0);
      if (brief > 0) ::waitpid(brief, nullptr, 0);
    }
  }
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  int figures = 0;
  for (int reading = 0; reading < 400; ++reading) {
    std::optional<std::uint64_t> figure;
    EXPECT_NO_THROW(figure = descendants_resident_bytes("/proc", ::getpid(), page));
    if (figure) ++figures;
  }
  ::kill(forker, SIGKILL);
  ::waitpid(forker, nullptr, 0);
  EXPECT_EQ(figures, 400);
}

}  // namespace
