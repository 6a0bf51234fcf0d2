// The emergency session file: round trips, replacement as a whole, clearing, the data folder,
// a crash between writing and renaming, and the order of overlapping calls.
#include "files/emergency_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command.h"
#include "dispatch/dispatcher.h"
#include "dispatch/tests/test_support.h"
#include "files/file_io.h"
#include "files/run_marker.h"
#include "testing/data_folder.h"
#include "testing/in_child.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace {

using zamlora::commands::CommandAnswer;
using zamlora::test::answer_of;
using zamlora::test::answered_text;
using zamlora::test::args;
using zamlora::test::ChildEnd;
using zamlora::test::exists;
using zamlora::test::read_bytes;
using zamlora::test::run_in_child;
using zamlora::test::ScopedEnv;
using zamlora::test::TempDir;
using zamlora::test::write_bytes;

// A copy of one document with this content, as the page writes it.
std::string session_of(const std::string& content) {
  return R"({"files":[{"id":"a","content":")" + content + R"("}]})";
}

// The name a copy the page can read nothing of was kept under, from the answer that tells it
// with its reason; empty when the answer is not such.
std::string kept_unreadable(const CommandAnswer& answer, const std::string& reason) {
  EXPECT_TRUE(answer.ok) << answer.text;
  if (!answer.ok) return {};
  const auto value = nlohmann::json::parse(answer.text);
  EXPECT_EQ(value.at("text"), "");
  EXPECT_EQ(value.at("unreadable"), reason);
  const std::string kept = value.at("keptAside");
  EXPECT_EQ(kept.rfind("emergency_session.damaged-", 0), 0u) << kept;
  return kept;
}

class EmergencySession : public testing::Test {
 protected:
  [[nodiscard]] std::string folder() const { return dir_ / "data/com.qelt.zamlora"; }
  [[nodiscard]] std::string file() const { return folder() + "/emergency_session.json"; }

  static CommandAnswer save(const std::string& data) {
    return answer_of("save_emergency_session", args({{"data", data}}));
  }
  static CommandAnswer load() { return answer_of("load_emergency_session", "{}"); }
  static CommandAnswer clear() { return answer_of("clear_emergency_session", "{}"); }
  // A save of data whose process dies after the new text is flushed, before the rename.
  static testing::AssertionResult crash_before_rename(const std::string& data) {
    return zamlora::test::dies_at_crash_point([&](const std::function<void()>& crash) {
      zamlora::files::save_emergency_session(data, crash);
    });
  }

  void SetUp() override { zamlora::test::refill_data_folder_from_env(); }

  TempDir dir_;
  ScopedEnv data_home_{"XDG_DATA_HOME", dir_ / "data"};
};

TEST_F(EmergencySession, LoadBeforeAnySaveIsNull) {
  const auto answer = load();
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, "null");
  EXPECT_FALSE(exists(dir_ / "data"));  // load creates no folder
}

TEST_F(EmergencySession, RoundTripsTheTextUnchanged) {
  for (
      const std::string text :
      {R"({"projectFolder":null,"activeFileId":"f1","files":[{"id":"f1","content":"اطبع(1)\r\n"}]})",
       R"({"files":[]})", ""}) {
    EXPECT_EQ(save(text).text, "null");
    EXPECT_EQ(read_bytes(file()), text);
    EXPECT_EQ(answered_text(load()), text);  // the empty text stays a text, not null
  }
}

TEST_F(EmergencySession, SecondShorterSaveLeavesExactlyIt) {
  save(session_of(std::string(5000, 'x')));
  save(session_of("y"));
  EXPECT_EQ(answered_text(load()), session_of("y"));
  // No temporary file is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"emergency_session.json"});
}

TEST_F(EmergencySession, DataFolderIsCreatedPrivateAndAgainAfterRemoval) {
  save(session_of("1"));
  struct stat info {};
  ASSERT_EQ(::stat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  std::filesystem::remove_all(dir_ / "data");
  EXPECT_EQ(save(session_of("2")).text, "null");
  EXPECT_EQ(answered_text(load()), session_of("2"));
}

TEST_F(EmergencySession, ClearRemovesTheFileAndIsNullWithoutOne) {
  save("[]");
  EXPECT_EQ(clear().text, "null");
  EXPECT_FALSE(exists(file()));
  EXPECT_EQ(load().text, "null");
  EXPECT_EQ(clear().text, "null");
}

TEST_F(EmergencySession, FolderInPlaceOfTheFileIsAnError) {
  std::filesystem::create_directories(file());
  const auto loaded = load();
  EXPECT_FALSE(loaded.ok);
  EXPECT_EQ(loaded.text, "Is a directory (os error 21)");
  const auto saved = save("[]");
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.text, "Is a directory (os error 21)");
}

// A damaged file (a bad byte, a cut-off end, documents where the page does not read them) is
// moved aside under a name with the time before any save can replace it; the page gets what
// can still be read, bad bytes as U+FFFD.
TEST_F(EmergencySession, DamagedFileIsKeptAsideAndAnsweredAsFarAsReadable) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"bad byte", "{\"files\":[{\"content\":\"\xC7\xE1\"}]}",
       "{\"files\":[{\"content\":\"\uFFFD\uFFFD\"}]}"},
      {"cut off", R"({"files":[{"id":"a","content":"whole"},{"id":"b","con)",
       R"({"files":[{"id":"a","content":"whole"},{"id":"b","con)"},
      {"files an object", R"({"files":{"a":{"content":"x"}}})",
       R"({"files":{"a":{"content":"x"}}})"},
      {"a list of documents", R"([1,{"content":"x"}])", R"([1,{"content":"x"}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder());
    save("[]");
    write_bytes(file(), c.bytes);
    const auto answer = load();
    ASSERT_TRUE(answer.ok) << answer.text;
    const auto value = nlohmann::json::parse(answer.text);
    EXPECT_EQ(value.at("text"), c.text);
    const std::string kept = value.at("keptAside");
    EXPECT_EQ(kept.rfind("emergency_session.damaged-", 0), 0u) << kept;
    EXPECT_EQ(read_bytes(folder() + "/" + kept), c.bytes);
    EXPECT_FALSE(exists(file()));
    // The next save cannot touch the kept copy.
    EXPECT_EQ(save("[]").text, "null");
    EXPECT_EQ(read_bytes(folder() + "/" + kept), c.bytes);
  }
}

// Whole JSON in which the page can read nothing (another program's, or written by hand) is
// moved aside the same way and told, with nothing to restore; a value with nothing in it, or
// the page's own shape, is answered as it stands.
TEST_F(EmergencySession, CopyOfAnotherShapeIsKeptAsideAndToldUnreadable) {
  for (const std::string bytes :
       {R"("a text")", "42", "true", R"([1,"x"])", R"({"documents":[{"content":"x"}]})",
        R"({"files":"x"})", R"({"files":7,"activeFileId":"a"})"}) {
    SCOPED_TRACE(bytes);
    std::filesystem::remove_all(folder());
    save("[]");
    write_bytes(file(), bytes);
    const std::string kept = kept_unreadable(load(), "ليست في صورة نسخة من ملفات مفتوحة");
    EXPECT_EQ(read_bytes(folder() + "/" + kept), bytes);
    EXPECT_FALSE(exists(file()));
  }
  for (const std::string bytes : {"null", "[]", "{}", R"({"files":[]})", R"({"files":[1]})"}) {
    SCOPED_TRACE(bytes);
    write_bytes(file(), bytes);
    EXPECT_EQ(answered_text(load()), bytes);
    EXPECT_EQ(read_bytes(file()), bytes);
  }
}

// The marker of a running program is left only by a run that never ended cleanly.
TEST_F(EmergencySession, RunMarkerTellsARunThatNeverEnded) {
  std::filesystem::create_directories(folder());
  EXPECT_FALSE(zamlora::files::mark_running(folder()).unclean);  // no run before
  EXPECT_TRUE(zamlora::files::mark_running(folder()).unclean);   // this one never ended
  zamlora::files::mark_ended(folder());
  EXPECT_FALSE(zamlora::files::mark_running(folder()).unclean);
}

// After such a run the copy is answered with its time; a value with nothing in it, or a copy
// the page cannot read, is answered as before; no copy at all is answered as an empty one.
TEST_F(EmergencySession, AfterAnUncleanEndTheCopyComesWithItsTime) {
  save(session_of("1"));
  const std::time_t when = 1797393906;  // 2026-12-16T04:05:06Z
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file().c_str(), times, 0), 0);
  const ChildEnd end = run_in_child([&] {
    zamlora::files::note_unclean_previous_end();
    // Called directly: the dispatcher's workers are not in the child.
    const std::string copy = zamlora::files::load_emergency_session().text;
    write_bytes(file(), "");
    const std::string empty = zamlora::files::load_emergency_session().text;
    ::unlink(file().c_str());
    return copy + "\n" + empty + "\n" + zamlora::files::load_emergency_session().text;
  });
  ASSERT_TRUE(end.returned()) << end;
  nlohmann::ordered_json expected;
  expected["text"] = session_of("1");
  expected["savedAt"] = "2026-12-16T04:05:06Z";
  expected["uncleanEnd"] = true;
  // Without a copy at all the page is still told of the unclean end.
  EXPECT_EQ(end.report, expected.dump() + "\n\"\"\n{\"text\":\"\",\"uncleanEnd\":true}");
  // Only that run was told: this one, with a copy in the file, gets the copy alone.
  save(session_of("1"));
  const auto plain = load();
  EXPECT_EQ(answered_text(plain), session_of("1"));
  EXPECT_EQ(plain.text.find("uncleanEnd"), std::string::npos) << plain.text;
}

TEST_F(EmergencySession, EmptyFileStaysAnEmptyText) {
  save("[]");
  write_bytes(file(), "");
  EXPECT_EQ(answered_text(load()), "");
  EXPECT_TRUE(exists(file()));
}

// A save killed between writing its temporary file and renaming it leaves the temporary, named
// as the learner's saves name theirs; the next load removes it and keeps every other file.
TEST_F(EmergencySession, TemporariesOfUnfinishedSavesAreRemovedAtTheNextLoad) {
  save(session_of("1"));
  const std::string leftover = folder() + "/.emergency_session.json.0123456789abcdef.tmp";
  write_bytes(leftover, "[2]");
  write_bytes(folder() + "/.emergency_session.json.keep-me-longer.tmp", "mine");
  write_bytes(folder() + "/emergency_session.json.Ab12Cd", "mine too");
  EXPECT_EQ(answered_text(load()), session_of("1"));
  EXPECT_FALSE(exists(leftover));
  EXPECT_TRUE(exists(folder() + "/.emergency_session.json.keep-me-longer.tmp"));
  EXPECT_TRUE(exists(folder() + "/emergency_session.json.Ab12Cd"));
}

// The crash leaves its temporary under the learner's saves' scheme, and the copy stays private.
TEST_F(EmergencySession, CrashedSaveLeavesTheSharedTemporaryFormAndTheCopyStaysPrivate) {
  save(session_of("1"));
  ASSERT_TRUE(crash_before_rename(session_of("2")));
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    const std::string name = entry.path().filename().string();
    if (name != "emergency_session.json") leftovers.push_back(name);
  }
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_TRUE(zamlora::files::is_save_temporary_of(leftovers[0], "emergency_session.json"))
      << leftovers[0];
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(answered_text(load()), session_of("1"));
  EXPECT_FALSE(exists(folder() + "/" + leftovers[0]));
}

TEST_F(EmergencySession, UnresolvableDataFolderAnswersTheResolversText) {
  ScopedEnv no_xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv no_home("HOME", std::nullopt);
  zamlora::test::refill_data_folder_from_env();
  const auto answer = save("x");
  EXPECT_FALSE(answer.ok);
  EXPECT_NE(answer.text.find("XDG_DATA_HOME"), std::string::npos) << answer.text;
}

// The process dies after the new text is written to the temporary file and before it is
// renamed over the old one: the old session is still there, whole.
TEST_F(EmergencySession, CrashBeforeRenameLeavesTheOldFileWhole) {
  const std::string old_text = R"({"files":[{"id":"a","content":"the whole old session"}]})";
  save(old_text);

  ASSERT_TRUE(crash_before_rename("{\"files\":[]}"));

  EXPECT_EQ(answered_text(load()), old_text);
  EXPECT_EQ(save(session_of("after")).text, "null");
  EXPECT_EQ(answered_text(load()), session_of("after"));
}

// Saves and a load posted back to back run one at a time in order: the load sees the last save.
TEST_F(EmergencySession, OverlappingCallsRunInOrder) {
  std::vector<std::future<CommandAnswer>> answers;
  auto post = [&](const std::string& name, const std::string& args_json) {
    auto promise = std::make_shared<std::promise<CommandAnswer>>();
    answers.push_back(promise->get_future());
    zamlora::commands::CommandRequest request;
    request.name = name;
    request.args_json = args_json;
    request.reply = [promise](CommandAnswer answer) { promise->set_value(std::move(answer)); };
    ASSERT_TRUE(zamlora::dispatch::invoke_handler(std::move(request)));
  };
  for (int i = 40; i >= 1; --i)
    post("save_emergency_session",
         args({{"data", session_of(std::string(i * 100, 'a' + i % 26))}}));
  post("load_emergency_session", "{}");
  for (auto& answer : answers) {
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(120)), std::future_status::ready);
  }
  EXPECT_EQ(answered_text(answers.back().get()), session_of(std::string(100, 'b')));
}

// --- permissions (as an unprivileged user) ---

// A copy that cannot be read (left owned by another user) is moved aside like a damaged one,
// so the next save cannot replace it; where the folder takes no rename, the failure is the
// answer and the file stays as it is.
TEST(EmergencySessionPermissions, UnreadableFileIsKeptAsideOrLeftAlone) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
  zamlora::test::refill_data_folder_from_env();
  const std::string folder = dir / "data/com.qelt.zamlora";
  const std::string file = folder + "/emergency_session.json";
  const std::string stored = R"({"files":[{"id":"a","content":"unsaved work"}]})";
  ASSERT_TRUE(answer_of("save_emergency_session", args({{"data", stored}})).ok);
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);

  ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
  const auto locked = answer_of("load_emergency_session", "{}");
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  EXPECT_FALSE(locked.ok);
  EXPECT_EQ(locked.text, "Permission denied (os error 13)");
  EXPECT_TRUE(exists(file));

  const std::string kept =
      kept_unreadable(answer_of("load_emergency_session", "{}"), "Permission denied (os error 13)");
  ASSERT_FALSE(kept.empty());
  EXPECT_FALSE(exists(file));
  EXPECT_EQ(answer_of("save_emergency_session", args({{"data", "[]"}})).text, "null");
  ASSERT_EQ(::chmod((folder + "/" + kept).c_str(), 0600), 0);
  EXPECT_EQ(read_bytes(folder + "/" + kept), stored);

  // A folder that cannot be searched hides the file: no session, not an error.
  ASSERT_EQ(::chmod(folder.c_str(), 0600), 0);
  EXPECT_EQ(answer_of("load_emergency_session", "{}").text, "null");
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
}

TEST(EmergencySessionPermissions, ClearDeletesAReadOnlyFile) {
  RUN_UNPRIVILEGED();
  TempDir dir;
  ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
  zamlora::test::refill_data_folder_from_env();
  const std::string file = dir / "data/com.qelt.zamlora/emergency_session.json";
  ASSERT_TRUE(answer_of("save_emergency_session", args({{"data", "[]"}})).ok);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(answer_of("clear_emergency_session", "{}").text, "null");
  EXPECT_FALSE(exists(file));
}

}  // namespace
