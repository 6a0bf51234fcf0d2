// read_file_content and write_file_content through the dispatcher: texts come back byte for
// byte, failures in the os-error form, and nothing but regular files is read or written.
#include "files/file_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/dispatcher.h"
#include "dispatch/tests/test_support.h"
#include "files/file_io.h"
#include "testing/in_child.h"
#include "testing/temp_dir.h"

namespace {

using zamlora::test::answer_of;
using zamlora::test::answered_text;
using zamlora::test::args;
using zamlora::test::ChildEnd;
using zamlora::test::exists;
using zamlora::test::read_bytes;
using zamlora::test::run_in_child;
using zamlora::test::TempDir;
using zamlora::test::write_bytes;

constexpr const char* kNotUtf8 = "stream did not contain valid UTF-8";

// The names in a folder, sorted; a save must leave no temporary file behind.
std::vector<std::string> entries_of(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// --- reading ---

struct ReadCase {
  const char* label;
  std::function<std::string(const TempDir&)> prepare;  // returns the path to read
  bool ok;
  std::string expected;  // the text read, or the failure text
};

// Test names show the row label rather than the row's bytes.
void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.label; }

std::function<std::string(const TempDir&)> file_with(std::string bytes) {
  return [bytes](const TempDir& dir) {
    write_bytes(dir / "f.py", bytes);
    return dir / "f.py";
  };
}

class ReadFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFile, AnswersTheTextOrTheFailure) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const auto answer = answer_of("read_file_content", args({{"path", c.prepare(dir)}}));
  if (c.ok) {
    EXPECT_EQ(answered_text(answer), c.expected);
  } else {
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadFile,
    testing::Values(
        ReadCase{"bom_kept", file_with("\xEF\xBB\xBFprint(1)\n"), true, "\xEF\xBB\xBFprint(1)\n"},
        ReadCase{"crlf_kept", file_with("a\r\nb\r\n"), true, "a\r\nb\r\n"},
        ReadCase{"empty_is_empty_text", file_with(""), true, ""},
        ReadCase{"arabic_utf8", file_with("اطبع(\"سلام\")"), true, "اطبع(\"سلام\")"},
        ReadCase{"windows_1256_arabic", file_with("\xC7\xE1\xD3\xE1\xC7\xE3"), false, kNotUtf8},
        ReadCase{"lone_surrogate_bytes", file_with("a\xED\xA0\x80"), false, kNotUtf8},
        ReadCase{"missing_file", [](const TempDir& d) { return d / "none.py"; }, false,
                 "No such file or directory (os error 2)"},
        ReadCase{"empty_path", [](const TempDir&) { return std::string(); }, false,
                 "No such file or directory (os error 2)"},
        ReadCase{"folder", [](const TempDir& d) { return d.path(); }, false,
                 "Is a directory (os error 21)"},
        ReadCase{"dev_full_refused", [](const TempDir&) { return std::string("/dev/full"); }, false,
                 "Invalid argument (os error 22)"},
        // Without the non-blocking open this would wait for a writer forever.
        ReadCase{"fifo_answers_at_once",
                 [](const TempDir& d) {
                   ::mkfifo((d / "pipe").c_str(), 0600);
                   return d / "pipe";
                 },
                 false, "Invalid argument (os error 22)"}),
    [](const testing::TestParamInfo<ReadCase>& row) { return row.param.label; });

// --- the size bound ---

// A file larger than the editor opens is refused before its bytes are read, and a file that
// reports no size but never ends (as /proc/self/pagemap) stops at the bound.
TEST(ReadFile, RefusesAFileAboveTheBound) {
  TempDir dir;
  const std::string sparse = dir / "sparse.py";
  write_bytes(sparse, "");
  ASSERT_EQ(::truncate(sparse.c_str(), 64 * 1024 * 1024), 0);  // no disk taken
  const std::string too_large = zamlora::files::too_large_text(zamlora::files::kOpenLimitBytes);
  for (const std::string& path : {sparse, std::string("/proc/self/pagemap")}) {
    const auto answer = answer_of("read_file_content", args({{"path", path}}));
    EXPECT_FALSE(answer.ok) << path;
    EXPECT_EQ(answer.text, too_large) << path;
  }
  EXPECT_EQ(too_large, "الملف أكبر من أن يُفتح: الحد 16 ميغابايت");
}

struct BoundCase {
  const char* label;
  std::string path;  // empty: a file of `size` bytes
  std::size_t size;
  std::size_t limit;
  bool ok;
};

class ReadBound : public testing::TestWithParam<BoundCase> {};

TEST_P(ReadBound, ReadsUpToTheLimitExactly) {
  const BoundCase& c = GetParam();
  TempDir dir;
  std::string path = c.path;
  if (path.empty()) {
    path = dir / "f.txt";
    write_bytes(path, std::string(c.size, 'a'));
  }
  const auto content = zamlora::files::read_regular_file(path, c.limit);
  if (c.ok) {
    ASSERT_TRUE(std::holds_alternative<std::string>(content));
    if (c.path.empty()) {
      EXPECT_EQ(std::get<std::string>(content), std::string(c.size, 'a'));
    }
  } else {
    ASSERT_TRUE(std::holds_alternative<zamlora::commands::ErrorText>(content));
    EXPECT_EQ(std::get<zamlora::commands::ErrorText>(content).text,
              zamlora::files::too_large_text(c.limit));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadBound,
    testing::Values(BoundCase{"empty", "", 0, 0, true}, BoundCase{"at_the_limit", "", 10, 10, true},
                    BoundCase{"one_past", "", 11, 10, false},
                    BoundCase{"many_chunks_at_the_limit", "", 300000, 300000, true},
                    BoundCase{"many_chunks_one_past", "", 300001, 300000, false},
                    // Reports size 0: only the bytes read count.
                    BoundCase{"proc_file_within", "/proc/self/stat", 0, 4096, true},
                    BoundCase{"proc_file_past", "/proc/self/stat", 0, 8, false}),
    [](const testing::TestParamInfo<BoundCase>& row) { return row.param.label; });

// --- writing ---

struct WriteCase {
  const char* label;
  std::function<std::string(const TempDir&)> prepare;  // returns the path to write
  std::string content;
  std::string failure;  // empty: the write succeeds and the file holds exactly `content`
};

// Test names show the row label rather than the row's bytes.
void PrintTo(const WriteCase& row, std::ostream* out) { *out << row.label; }

class WriteFile : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteFile, StoresTheBytesOrFails) {
  const WriteCase& c = GetParam();
  TempDir dir;
  const std::string path = c.prepare(dir);
  const auto answer =
      answer_of("write_file_content", args({{"path", path}, {"content", c.content}}));
  if (c.failure.empty()) {
    EXPECT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, "null");
    EXPECT_EQ(read_bytes(path), c.content);
  } else {
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, c.failure);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFile,
    testing::Values(
        WriteCase{"new_file", [](const TempDir& d) { return d / "a.py"; }, "اطبع(1)\n", ""},
        WriteCase{"crlf_kept", [](const TempDir& d) { return d / "a.py"; }, "a\r\nb\r\n", ""},
        WriteCase{"lf_kept", [](const TempDir& d) { return d / "a.py"; }, "a\nb\n", ""},
        WriteCase{"bom_written_as_sent", [](const TempDir& d) { return d / "a.py"; },
                  "\xEF\xBB\xBFx", ""},
        WriteCase{"empty_creates_zero_bytes", [](const TempDir& d) { return d / "a.py"; }, "", ""},
        WriteCase{"shorter_over_longer",
                  [](const TempDir& d) {
                    write_bytes(d / "a.py", "a much longer former content\n");
                    return d / "a.py";
                  },
                  "short", ""},
        WriteCase{"missing_parents_created", [](const TempDir& d) { return d / "a/b/c.py"; }, "x",
                  ""},
        WriteCase{"file_in_parent_path",
                  [](const TempDir& d) {
                    write_bytes(d / "f", "keep");
                    return d / "f/c.py";
                  },
                  "x", "Not a directory (os error 20)"},
        WriteCase{"file_deeper_in_parent_path",
                  [](const TempDir& d) {
                    write_bytes(d / "f", "keep");
                    return d / "f/sub/c.py";
                  },
                  "x", "Not a directory (os error 20)"},
        WriteCase{"folder", [](const TempDir& d) { return d.path(); }, "x",
                  "Is a directory (os error 21)"},
        WriteCase{"dev_full_refused", [](const TempDir&) { return std::string("/dev/full"); }, "x",
                  "Invalid argument (os error 22)"},
        WriteCase{"fifo_without_reader_answers_at_once",
                  [](const TempDir& d) {
                    ::mkfifo((d / "pipe").c_str(), 0600);
                    return d / "pipe";
                  },
                  "x", "No such device or address (os error 6)"},
        WriteCase{"nul_in_path_refused",
                  [](const TempDir& d) { return d / std::string("a\0b", 3); }, "x",
                  "Invalid argument (os error 22)"}),
    [](const testing::TestParamInfo<WriteCase>& row) { return row.param.label; });

TEST(WriteFile, NothingWrittenWhenAParentIsAFile) {
  TempDir dir;
  write_bytes(dir / "f", "keep");
  answer_of("write_file_content", args({{"path", dir / "f/c.py"}, {"content", "x"}}));
  EXPECT_EQ(read_bytes(dir / "f"), "keep");
}

TEST(WriteFile, KeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  const std::string path = dir / "a.py";
  write_bytes(path, "old old old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  const auto answer = answer_of("write_file_content", args({{"path", path}, {"content", "new"}}));
  ASSERT_TRUE(answer.ok) << answer.text;
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(read_bytes(path), "new");
  EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"a.py"});
}

TEST(WriteFile, NewFileGetsTheUsualModeUnderTheUmask) {
  TempDir dir;
  const mode_t mask = ::umask(022);
  const auto answer =
      answer_of("write_file_content", args({{"path", dir / "n.py"}, {"content", "x"}}));
  ::umask(mask);
  ASSERT_TRUE(answer.ok) << answer.text;
  struct stat info {};
  ASSERT_EQ(::stat((dir / "n.py").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// Root may give the new file the former owner; the learner's file must not become root's.
TEST(WriteFile, KeepsTheOwnerWhereTheProcessMaySetIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may hand a file to another user";
  TempDir dir;
  const std::string path = dir / "theirs.py";
  write_bytes(path, "old");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(zamlora::files::write_file_content(path, "new").ok);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST(WriteFile, FollowsALinkAndReplacesItsTarget) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "real").c_str(), 0700), 0);
  write_bytes(dir / "real/t.py", "old");
  ASSERT_EQ(::chmod((dir / "real/t.py").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("real/t.py", (dir / "hop").c_str()), 0);
  ASSERT_EQ(::symlink("hop", (dir / "link.py").c_str()), 0);

  const auto answer =
      answer_of("write_file_content", args({{"path", dir / "link.py"}, {"content", "new"}}));
  ASSERT_TRUE(answer.ok) << answer.text;
  struct stat link {};
  ASSERT_EQ(::lstat((dir / "link.py").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(read_bytes(dir / "real/t.py"), "new");
  struct stat target {};
  ASSERT_EQ(::stat((dir / "real/t.py").c_str(), &target), 0);
  EXPECT_EQ(target.st_mode & 07777, 0600u);
  EXPECT_EQ(entries_of(dir / "real"), std::vector<std::string>{"t.py"});
}

// A rename would leave the other name with the former text: a file with hard links is written
// in place and stays one file.
TEST(WriteFile, KeepsAHardLinkedFileOneFile) {
  TempDir dir;
  const std::string path = dir / "a.py";
  const std::string other = dir / "other.py";
  write_bytes(path, "former text, longer than the new one\n");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  const auto answer = answer_of("write_file_content", args({{"path", path}, {"content", "new"}}));
  EXPECT_TRUE(answer.ok) << answer.text;
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(read_bytes(path), "new");
  EXPECT_EQ(read_bytes(other), "new");
  EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"a.py", "other.py"}));
}

TEST(WriteFile, DanglingLinkCreatesItsTarget) {
  TempDir dir;
  ASSERT_EQ(::symlink("made.py", (dir / "link.py").c_str()), 0);
  ASSERT_TRUE(zamlora::files::write_file_content(dir / "link.py", "x").ok);
  EXPECT_EQ(read_bytes(dir / "made.py"), "x");
}

// A write that the system refuses part-way (here past the file-size limit, as a full disk
// would) reports the system's own text, leaves the former content whole and no temporary file.
TEST(WriteFile, FailedWriteKeepsTheFormerFile) {
  TempDir dir;
  const std::string path = dir / "big.py";
  const std::string former = "the learner's whole former text\n";
  write_bytes(path, former);
  const ChildEnd end = run_in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto answer = zamlora::files::write_file_content(path, std::string(100 * 1024, 'y'));
    return (answer.ok ? "ok:" : "failed:") + answer.text;
  });
  ASSERT_TRUE(end.returned()) << end;
  EXPECT_EQ(end.report, "failed:File too large (os error 27)");
  EXPECT_EQ(read_bytes(path), former);
  EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"big.py"});
}

// A save of "new text" to path whose process is killed just before its rename.
void save_killed_before_rename(const std::string& path) {
  ASSERT_TRUE(zamlora::test::dies_at_crash_point([&](const std::function<void()>& crash) {
    zamlora::files::write_file_replacing(path, "new text", crash);
  }));
}

// A process killed just before the rename, with the new text flushed, leaves the old file whole.
TEST(WriteFile, KilledBeforeTheRenameKeepsTheFormerFile) {
  TempDir dir;
  const std::string path = dir / "a.py";
  write_bytes(path, "former");
  save_killed_before_rename(path);
  EXPECT_EQ(read_bytes(path), "former");
}

// --- temporaries that a killed save left ---

// A save killed before its rename leaves ".<name>.<hex>.tmp"; the next save or open of that
// file removes it, and nothing else that only looks alike.
TEST(SaveLeftovers, NextSaveOrOpenOfTheFileClearsThem) {
  const std::string hex = "0123456789abcdef";
  const std::vector<std::string> kept = {
      ".b.py." + hex + ".tmp",       // another file's
      ".a.py.0123456789abcde.tmp",   // too few digits
      ".a.py.0123456789ABCDEF.tmp",  // not the program's digits
      ".a.py." + hex + ".tmp.bak",  ".a.py." + hex,
      "a.py." + hex + ".tmp",  // not hidden
  };
  for (const char* command : {"write_file_content", "read_file_content"}) {
    SCOPED_TRACE(command);
    TempDir dir;
    const std::string path = dir / "a.py";
    write_bytes(path, "former");
    save_killed_before_rename(path);
    ASSERT_EQ(entries_of(dir.path()).size(), 2U) << "the kill left its temporary";
    for (const auto& name : kept) write_bytes(dir / name, "x");
    ASSERT_EQ(::mkdir((dir / (".a.py.fedcba9876543210.tmp")).c_str(), 0700), 0);
    ASSERT_EQ(::symlink("b.py", (dir / (".a.py.00000000000000ff.tmp")).c_str()), 0);

    const std::string args_json = std::string(command) == "read_file_content"
                                      ? args({{"path", path}})
                                      : args({{"path", path}, {"content", "saved"}});
    EXPECT_TRUE(answer_of(command, args_json).ok);

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(),
                    {".a.py.fedcba9876543210.tmp", ".a.py.00000000000000ff.tmp", "a.py"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries_of(dir.path()), expected);
  }
}

// Opening a file while its save waits before the rename must not take the save's temporary.
TEST(SaveLeftovers, ASaveUnderWayKeepsItsTemporary) {
  TempDir dir;
  const std::string path = dir / "a.py";
  write_bytes(path, "former");
  std::string read_meanwhile;
  const auto saved = zamlora::files::write_file_replacing(
      path, "new text", [&] { read_meanwhile = zamlora::files::read_file_content(path).text; });
  EXPECT_TRUE(std::holds_alternative<zamlora::commands::Done>(saved));
  EXPECT_EQ(read_meanwhile, "\"former\"");
  EXPECT_EQ(read_bytes(path), "new text");
  EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"a.py"});
}

// --- permissions (as an unprivileged user) ---

TEST(FilePermissions, UnreadableFileFailsWithAccessDenied) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  write_bytes(dir / "secret.py", "x");
  ASSERT_EQ(::chmod((dir / "secret.py").c_str(), 0), 0);
  const auto answer = answer_of("read_file_content", args({{"path", dir / "secret.py"}}));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "Permission denied (os error 13)");
}

TEST(FilePermissions, ReadOnlyFileIsNotWritten) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  write_bytes(dir / "ro.py", "keep");
  ASSERT_EQ(::chmod((dir / "ro.py").c_str(), 0444), 0);
  const auto answer =
      answer_of("write_file_content", args({{"path", dir / "ro.py"}, {"content", "x"}}));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "Permission denied (os error 13)");
  EXPECT_EQ(read_bytes(dir / "ro.py"), "keep");
}

// A writable file in a folder that takes no new file is written in place; a new file there
// is still refused.
TEST(FilePermissions, WritableFileInALockedFolderIsSavedInPlace) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  const std::string folder = dir / "locked";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  write_bytes(folder + "/a.py", "a longer former text\n");
  struct stat before {};
  ASSERT_EQ(::stat((folder + "/a.py").c_str(), &before), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

  const auto saved =
      answer_of("write_file_content", args({{"path", folder + "/a.py"}, {"content", "short"}}));
  const auto created =
      answer_of("write_file_content", args({{"path", folder + "/new.py"}, {"content", "x"}}));
  struct stat after {};
  ::stat((folder + "/a.py").c_str(), &after);
  ::chmod(folder.c_str(), 0755);

  EXPECT_TRUE(saved.ok) << saved.text;
  EXPECT_EQ(read_bytes(folder + "/a.py"), "short");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_FALSE(created.ok);
  EXPECT_EQ(created.text, "Permission denied (os error 13)");
  EXPECT_EQ(entries_of(folder), std::vector<std::string>{"a.py"});
}

TEST(FilePermissions, ParentInALockedFolderFails) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0555), 0);
  const auto answer =
      answer_of("write_file_content", args({{"path", dir / "locked/a/b.py"}, {"content", "x"}}));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "Permission denied (os error 13)");
  EXPECT_FALSE(exists(dir / "locked/a"));
}

}  // namespace

// --- order of calls on one path ---

namespace ordering {

// Calls collected with their answers, in the order the answers came.
struct Answers {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<int, zamlora::commands::CommandAnswer>> seen;  // (call number, answer)
};

void send(Answers& answers, int number, const std::string& name, const std::string& args_json) {
  zamlora::commands::CommandRequest request;
  request.name = name;
  request.args_json = args_json;
  request.reply = [&answers, number](zamlora::commands::CommandAnswer answer) {
    std::lock_guard lock(answers.mutex);
    answers.seen.emplace_back(number, std::move(answer));
    answers.changed.notify_all();
  };
  ASSERT_TRUE(zamlora::dispatch::invoke_handler(std::move(request)));
}

bool wait_for(Answers& answers, std::size_t count) {
  std::unique_lock lock(answers.mutex);
  return answers.changed.wait_for(lock, std::chrono::seconds(60),
                                  [&] { return answers.seen.size() >= count; });
}

// A large save, then a small one and a read of the same path: each runs after the one before,
// so the small text stays on disk and the read sees it.
TEST(FileCommandOrder, CallsOnOnePathRunInCallOrder) {
  TempDir dir;
  const std::string path = dir / "a.py";
  const std::string large(4 * 1024 * 1024, 'x');
  for (int round = 0; round < 2; ++round) {
    Answers answers;
    send(answers, 0, "write_file_content", args({{"path", path}, {"content", large}}));
    send(answers, 1, "write_file_content", args({{"path", path}, {"content", "small"}}));
    send(answers, 2, "read_file_content", args({{"path", path}}));
    ASSERT_TRUE(wait_for(answers, 3));
    std::lock_guard lock(answers.mutex);
    for (std::size_t i = 0; i < answers.seen.size(); ++i) {
      EXPECT_EQ(answers.seen[i].first, static_cast<int>(i));
      EXPECT_TRUE(answers.seen[i].second.ok) << answers.seen[i].second.text;
    }
    EXPECT_EQ(answers.seen[2].second.text, "\"small\"");
    EXPECT_EQ(read_bytes(path), "small");
  }
}

}  // namespace ordering

namespace {

// --- a file's time ---

// The time a file last changed, to the nanosecond's fraction of a millisecond; null for a file
// that cannot be seen, as the restore then keeps the copy's text.
TEST(FileTime, AnswersTheChangeTimeOrNull) {
  TempDir dir;
  const std::string path = dir / "a.py";
  write_bytes(path, "x");
  const timespec times[2] = {{1765000000, 123456789}, {1765000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const auto answer = answer_of("file_modified_at", args({{"path", path}}));
  ASSERT_TRUE(answer.ok) << answer.text;
  EXPECT_NEAR(nlohmann::json::parse(answer.text).get<double>(), 1765000000123.456789, 0.001);
  const auto gone = answer_of("file_modified_at", args({{"path", dir / "gone.py"}}));
  ASSERT_TRUE(gone.ok);
  EXPECT_EQ(gone.text, "null");
}

}  // namespace
