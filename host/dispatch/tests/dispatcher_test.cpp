// Which names the dispatcher takes, and how it answers arguments it cannot use: with the
// bridge's text naming command and key, before the command runs.
#include "dispatch/dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data_dir/data_dir.h"
#include "test_support.h"
#include "testing/data_folder.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace {

// The cache falls back to the current folder while no data folder is set, so every test of
// this file runs in a folder of its own.
class CacheFolderEnvironment : public testing::Environment {
 public:
  // googletest runs this once, before the first test. The old working folder is stored before the
  // switch, because TearDown needs it to find the way back.
  void SetUp() override {
    folder_.emplace();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_->path());
  }
  void TearDown() override {
    // The process leaves the folder before its TempDir is destroyed, so the working folder is not
    // one whose owner has already gone.
    std::filesystem::current_path(previous_);
    folder_.reset();
  }

 private:
  // Held as an optional so that the folder is made in SetUp and released in TearDown, not when
  // this object is built during static initialisation.
  std::optional<zamlora::test::TempDir> folder_;
  std::filesystem::path previous_;
};
// Runs during static initialisation, so the environment is registered before the tests start.
// googletest takes ownership of the object, which is why nothing here deletes it. The variable
// exists only to give the registration call an initialiser to run in.
[[maybe_unused]] testing::Environment* const cache_folder_environment =
    testing::AddGlobalTestEnvironment(new CacheFolderEnvironment);

using zamlora::commands::CommandAnswer;
using zamlora::commands::WindowHandle;
using zamlora::test::args;
using zamlora::test::call;
using zamlora::test::exists;
using zamlora::test::TempDir;

// --- names ---

struct NameCase {
  // Becomes part of the generated test name, so it must be unique in the table and hold only
  // letters, digits and underscores. That is why the empty name and the one with a trailing blank
  // need a label of their own.
  const char* label;
  const char* name;
  // The value invoke_handler must return for the name. It also decides whether one answer or none
  // is expected.
  bool handled;
};

// Test names show the row label rather than the row's bytes.
void PrintTo(const NameCase& row, std::ostream* out) { *out << row.label; }

class CommandNames : public testing::TestWithParam<NameCase> {};

// Sends each name through the dispatcher with the same arguments and checks only that it was taken
// and answered. Whether the answer is a success is left open: write_file_content, for example,
// gets a path but no content here and answers with an error, which still counts as its one answer.
TEST_P(CommandNames, AreMatchedExactly) {
  const NameCase& c = GetParam();
  TempDir dir;
  // Declared after the folder, so the override is undone before the folder goes. The refill
  // follows the override because it has to see the new value.
  zamlora::test::ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
  zamlora::test::refill_data_folder_from_env();
  // Arguments that reach no file the test cares about; every handled call answers once.
  const auto result = call(c.name, args({{"path", dir / "none"}}));
  EXPECT_EQ(result.handled, c.handled);
  if (c.handled) {
    EXPECT_TRUE(result.answer.has_value()) << "no answer";
    EXPECT_EQ(result.answers, 1);
  } else {
    EXPECT_EQ(result.answers, 0);
  }
}

// The rows marked false are near misses. They differ from a real name by case, by a trailing blank
// or by a single letter: list_cachex has the same 11 characters as list_cached up to the last one,
// so a match on length or on a prefix would be caught. The lambda at the end names each test after
// its row's label.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandNames,
    testing::Values(
        NameCase{"init_db", "init_db", true}, NameCase{"list_cached", "list_cached", true},
        NameCase{"show_window", "show_window", true},
        NameCase{"watch_run_memory", "watch_run_memory", true},
        NameCase{"fetch_and_cache", "fetch_and_cache", true},
        NameCase{"http_post_json", "http_post_json", true},
        NameCase{"list_dir_entries", "list_dir_entries", true},
        NameCase{"read_file_content", "read_file_content", true},
        NameCase{"write_file_content", "write_file_content", true},
        NameCase{"save_emergency_session", "save_emergency_session", true},
        NameCase{"load_emergency_session", "load_emergency_session", true},
        NameCase{"clear_emergency_session", "clear_emergency_session", true},
        NameCase{"empty", "", false}, NameCase{"case_variant", "Read_file_content", false},
        NameCase{"upper_case", "INIT_DB", false}, NameCase{"trailing_blank", "show_window ", false},
        NameCase{"same_length_other_name", "list_cachex", false}),
    [](const testing::TestParamInfo<NameCase>& row) { return row.param.label; });

// --- plugin calls ---

// Plugin calls are answered on the calling thread, after the capability check; an exception
// of the window's services becomes the call's one error answer.
TEST(PluginCalls, AnswerAtOnceAndOnce) {
  // One window set-up and the single answer it must lead to. The services are plain callbacks, so
  // a row can return a value or throw without a real window.
  struct Case {
    const char* label;
    const char* window_label;
    std::function<bool()> is_fullscreen;
    bool ok;
    std::string text;
  };
  // The first two rows differ in the window label and share a callback that returns true, so the
  // refusal in the second can come only from the label. In the third the label is granted, the
  // callback runs, and the text of its exception becomes the answer.
  for (const Case& c : {
           Case{"granted", "zamlora", [] { return true; }, true, "true"},
           Case{"other window", "other", [] { return true; }, false,
                "plugin:window|is_fullscreen not allowed: not granted to this window and page"},
           Case{"throws", "zamlora",
                []() -> bool { throw std::runtime_error("the window is gone"); }, false,
                "the window is gone"},
       }) {
    // A plain local vector, captured by reference and without a lock, is enough because plugin
    // calls are answered on this thread before invoke_handler returns. A command that answers from
    // the worker pool needs the waiting done by call() in test_support.
    std::vector<CommandAnswer> answers;
    zamlora::commands::CommandRequest request;
    request.name = "plugin:window|is_fullscreen";
    request.args_json = "{}";
    request.origin.window_label = c.window_label;
    request.origin.page_url = "zamlora://zamlora.localhost/index.html";
    request.desktop.is_fullscreen = c.is_fullscreen;
    request.reply = [&answers](CommandAnswer answer) { answers.push_back(std::move(answer)); };
    EXPECT_TRUE(zamlora::dispatch::invoke_handler(std::move(request))) << c.label;
    // Checked straight after the call with no waiting, so an answer that came later from another
    // thread would fail here. ASSERT rather than EXPECT, because the next lines index the first
    // element.
    ASSERT_EQ(answers.size(), 1u) << c.label;
    EXPECT_EQ(answers[0].ok, c.ok) << c.label;
    EXPECT_EQ(answers[0].text, c.text) << c.label;
  }
}

// --- show_window ---

WindowHandle shows(std::function<std::optional<std::string>()> show) {
  WindowHandle window;
  // Only the show callback is filled in; the rest of the handle keeps its defaults.
  window.show = std::move(show);
  return window;
}

// Covers the three outcomes: the callback returns nullopt and the answer is a successful null, it
// returns a text and that text becomes the failure, or there is no window and the command is
// refused by an argument error.
TEST(ShowWindow, AnswersNullOrTheWindowSystemsText) {
  int shown = 0;
  // The lambda may capture the local counter by reference because call() waits for the answer
  // before the test goes on. The counter shows that the window was asked exactly once.
  auto ok = call("show_window", "{}", shows([&]() -> std::optional<std::string> {
                   ++shown;
                   return std::nullopt;
                 }));
  ASSERT_TRUE(ok.answer);
  EXPECT_TRUE(ok.answer->ok);
  EXPECT_EQ(ok.answer->text, "null");
  EXPECT_EQ(shown, 1);

  auto refused = call("show_window", "{}",
                      shows([] { return std::optional<std::string>("the window is gone"); }));
  ASSERT_TRUE(refused.answer);
  EXPECT_FALSE(refused.answer->ok);
  EXPECT_EQ(refused.answer->text, "the window is gone");

  // Without a third argument call() passes a default-constructed handle, which the command treats
  // as a caller that is not a window.
  auto no_window = call("show_window", "{}");
  ASSERT_TRUE(no_window.answer);
  EXPECT_EQ(no_window.answer->text,
            "invalid argument `window` for command `show_window`: the caller is not a window");
}

// --- watch_run_memory ---

TEST(WatchRunMemory, HandsPhaseAndRunToTheWindow) {
  // Records what the window was told, in order. The two calls cannot overtake each other, since
  // each one is waited for before the next is sent. The phase arrives as a bool, true for start
  // and false for end, and the run stays the text "7".
  std::vector<std::pair<bool, std::string>> seen;
  WindowHandle window;
  window.watch_run_memory = [&](bool start, const std::string& run) -> std::optional<std::string> {
    seen.emplace_back(start, run);
    return std::nullopt;
  };
  for (const char* args_json : {R"({"phase":"start","run":"7"})", R"({"phase":"end","run":"7"})"}) {
    auto result = call("watch_run_memory", args_json, window);
    ASSERT_TRUE(result.answer);
    EXPECT_TRUE(result.answer->ok);
    EXPECT_EQ(result.answer->text, "null");
  }
  EXPECT_EQ(seen, (std::vector<std::pair<bool, std::string>>{{true, "7"}, {false, "7"}}));

  // Refused before the window hears of it.
  struct Refusal {
    const char* args_json;
    std::string text;
  };
  // Ends with the opening backtick, so each row continues with the key and its closing backtick,
  // as in: invalid argument `phase` for command `watch_run_memory`.
  const std::string prefix = "invalid argument `";
  // The phase is compared with its case, so START is refused, and a run given as the number 7 is
  // refused rather than turned into text. Each row has one thing wrong, so the expected text can
  // come from that alone.
  for (const Refusal& row : {
           Refusal{R"({"run":"7"})", prefix + "phase` for command `watch_run_memory`: missing "
                                              "required key"},
           Refusal{R"({"phase":"START","run":"7"})",
                   prefix + "phase` for command `watch_run_memory`: expected \"start\" or "
                            "\"end\""},
           Refusal{R"({"phase":"start"})",
                   prefix + "run` for command `watch_run_memory`: missing required key"},
           Refusal{R"({"phase":"start","run":7})",
                   prefix + "run` for command `watch_run_memory`: expected a string, found "
                            "number"},
       }) {
    auto refused = call("watch_run_memory", row.args_json, window);
    ASSERT_TRUE(refused.answer) << row.args_json;
    EXPECT_FALSE(refused.answer->ok);
    EXPECT_EQ(refused.answer->text, row.text);
  }
  // The refused calls used the same recording window, so a count still at the 2 accepted calls
  // proves that none of them reached it.
  EXPECT_EQ(seen.size(), 2u);

  // call() takes the handle by value, so swapping the callback here affects later calls only. A
  // text returned by the window becomes the answer unchanged.
  window.watch_run_memory = [](bool, const std::string&) {
    return std::optional<std::string>("no view");
  };
  auto failed = call("watch_run_memory", R"({"phase":"start","run":"1"})", window);
  ASSERT_TRUE(failed.answer);
  EXPECT_EQ(failed.answer->text, "no view");

  // The arguments are valid here, so the missing window is the only reason left for a refusal.
  auto no_window = call("watch_run_memory", R"({"phase":"start","run":"1"})");
  ASSERT_TRUE(no_window.answer);
  EXPECT_EQ(no_window.answer->text,
            "invalid argument `window` for command `watch_run_memory`: the caller is not a "
            "window");
}

// --- arguments ---

// What a row expects: the exact failure text, or the command's own answer once it ran.
struct ArgCase {
  const char* label;
  const char* command;
  // Argument text; "{dir}" stands for the test's folder.
  std::string args_json;
  // False covers both arguments that were refused and commands that ran and then failed. The text
  // tells the two apart: list_extra_ignored, for example, expects the system's own "No such file
  // or directory".
  bool ok;
  // Compared in full, after the same folder substitution as the arguments.
  std::string text;
};

// Test names show the row label rather than the row's bytes.
void PrintTo(const ArgCase& row, std::ostream* out) { *out << row.label; }

// An address without a scheme fails at sending, before any network use.
constexpr const char* kPostNoScheme = "HTTP request failed: Bad scheme";

// Builds the whole text for an absent key. For read_file_content and path it gives: invalid
// argument `path` for command `read_file_content`: missing required key.
std::string missing(const char* command, const char* key) {
  return std::string("invalid argument `") + key + "` for command `" + command +
         "`: missing required key";
}
// The last parameter is the JSON type name that the bridge reports, such as number, null, boolean
// or object.
std::string not_text(const char* command, const char* key, const char* found) {
  return std::string("invalid argument `") + key + "` for command `" + command +
         "`: expected a string, found " + found;
}
// Names the command but no key, because text that cannot be parsed has no keys to look up.
std::string unreadable(const char* command) {
  return std::string("invalid arguments for command `") + command +
         "`: the argument text is not readable JSON";
}

// Replaces every "{dir}", whose length is the 5 below, so {dir}/in.txt with the folder /tmp/a
// becomes /tmp/a/in.txt. The search starts from the front after each replacement, so the folder
// must not contain "{dir}" itself or the loop would not end. The path goes into JSON text
// unescaped, so it must also be free of quotes and backslashes.
std::string fill(std::string text, const std::string& dir) {
  for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
    text.replace(at, 5, dir);
  }
  return text;
}

class CommandArguments : public testing::TestWithParam<ArgCase> {};

// Runs one command against a fresh data folder and compares the exact answer, then looks at the
// disk. The disk check matters because an error text alone would not show that the command stopped
// before writing.
TEST_P(CommandArguments, AreTakenOrRefused) {
  const ArgCase& c = GetParam();
  TempDir dir;
  zamlora::test::ScopedEnv data_home("XDG_DATA_HOME", dir / "data");
  zamlora::test::refill_data_folder_from_env();
  // The data folder as start-up leaves it: resolved and created.
  const std::filesystem::path data_folder = dir / "data/com.qelt.zamlora";
  zamlora::data_dir::create_app_data_dir(data_folder);
  // The file that the read rows point at. Its one byte comes back as the JSON string "x", quotes
  // included.
  zamlora::test::write_bytes(dir / "in.txt", "x");
  const auto result = call(c.command, fill(c.args_json, dir.path()));
  ASSERT_TRUE(result.handled);
  // Stops the test here, since the lines below dereference the answer.
  ASSERT_TRUE(result.answer.has_value()) << "no answer";
  EXPECT_EQ(result.answer->ok, c.ok) << result.answer->text;
  EXPECT_EQ(result.answer->text, fill(c.text, dir.path()));

  // A refused write or save touched nothing.
  const bool wrote = c.ok && std::string(c.command) == "write_file_content";
  // Together with the line above this works in both directions: the file must be there after the
  // accepted row of that command and absent after every other row, those of the other commands
  // included.
  const bool saved = c.ok && std::string(c.command) == "save_emergency_session";
  EXPECT_EQ(exists(dir / "out.txt"), wrote);
  EXPECT_EQ(exists(data_folder / "emergency_session.json"), saved);
}

// Three patterns repeat. With {} a command names the first argument it takes, so
// write_file_content reports path and not content. Rows with an extra key expect the command's own
// result, which proves that the key was ignored and the command ran. Commands that take no
// arguments succeed even when the text is not JSON, as with "not json" and "[". A lone surrogate
// or a byte that is not UTF-8 makes the whole text unreadable, whichever key holds it.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandArguments,
    testing::Values(
        // read_file_content: path
        ArgCase{"read_missing", "read_file_content", "{}", false,
                missing("read_file_content", "path")},
        ArgCase{"read_number", "read_file_content", R"({"path":7})", false,
                not_text("read_file_content", "path", "number")},
        ArgCase{"read_null", "read_file_content", R"({"path":null})", false,
                not_text("read_file_content", "path", "null")},
        ArgCase{"read_other_case", "read_file_content", R"({"Path":"{dir}/in.txt"})", false,
                missing("read_file_content", "path")},
        ArgCase{"read_extra_ignored", "read_file_content",
                R"({"path":"{dir}/in.txt","mode":"binary"})", true, R"("x")"},
        ArgCase{"read_lone_surrogate", "read_file_content", R"({"path":"\ud800"})", false,
                unreadable("read_file_content")},
        ArgCase{"read_not_object", "read_file_content", R"(["{dir}/in.txt"])", false,
                "invalid arguments for command `read_file_content`: expected an object of "
                "named arguments, found array"},
        // write_file_content: path, then content
        ArgCase{"write_missing_content", "write_file_content", R"({"path":"{dir}/out.txt"})", false,
                missing("write_file_content", "content")},
        ArgCase{"write_missing_both_names_path_first", "write_file_content", "{}", false,
                missing("write_file_content", "path")},
        ArgCase{"write_number", "write_file_content", R"({"path":"{dir}/out.txt","content":1})",
                false, not_text("write_file_content", "content", "number")},
        ArgCase{"write_null", "write_file_content", R"({"path":null,"content":"a"})", false,
                not_text("write_file_content", "path", "null")},
        ArgCase{"write_lone_surrogate", "write_file_content",
                R"({"path":"{dir}/out.txt","content":"a\udc00b"})", false,
                unreadable("write_file_content")},
        ArgCase{"write_extra_ignored", "write_file_content",
                R"({"path":"{dir}/out.txt","content":"a","encoding":"latin1"})", true, "null"},
        // list_dir_entries: path
        ArgCase{"list_missing", "list_dir_entries", "{}", false,
                missing("list_dir_entries", "path")},
        ArgCase{"list_bool", "list_dir_entries", R"({"path":true})", false,
                not_text("list_dir_entries", "path", "boolean")},
        ArgCase{"list_null", "list_dir_entries", R"({"path":null})", false,
                not_text("list_dir_entries", "path", "null")},
        ArgCase{"list_extra_ignored", "list_dir_entries",
                R"({"path":"{dir}/data-none","recursive":true})", false,
                "No such file or directory (os error 2)"},
        // save_emergency_session: data
        ArgCase{"save_missing", "save_emergency_session", "{}", false,
                missing("save_emergency_session", "data")},
        ArgCase{"save_object", "save_emergency_session", R"({"data":{"files":[]}})", false,
                not_text("save_emergency_session", "data", "object")},
        ArgCase{"save_null", "save_emergency_session", R"({"data":null})", false,
                not_text("save_emergency_session", "data", "null")},
        ArgCase{"save_invalid_bytes", "save_emergency_session", "{\"data\":\"\xff\"}", false,
                unreadable("save_emergency_session")},
        ArgCase{"save_extra_ignored", "save_emergency_session", R"({"data":"s","app":1})", true,
                "null"},
        // load and clear take no argument from the object
        ArgCase{"load_args_ignored", "load_emergency_session", R"({"data":5})", true, "null"},
        ArgCase{"clear_args_ignored", "clear_emergency_session", "not json", true, "null"},
        // fetch_and_cache: apiPath (an address off the product server is refused before any
        // request, and that answer shows that it ran)
        ArgCase{"fetch_missing", "fetch_and_cache", "{}", false,
                missing("fetch_and_cache", "apiPath")},
        ArgCase{"fetch_other_case", "fetch_and_cache", R"({"apipath":"/v1/x"})", false,
                missing("fetch_and_cache", "apiPath")},
        ArgCase{"fetch_number", "fetch_and_cache", R"({"apiPath":3})", false,
                not_text("fetch_and_cache", "apiPath", "number")},
        ArgCase{"fetch_null", "fetch_and_cache", R"({"apiPath":null})", false,
                not_text("fetch_and_cache", "apiPath", "null")},
        ArgCase{"fetch_extra_ignored", "fetch_and_cache", R"({"apiPath":"@other.test","x":1})",
                false, "طلب HTTP"},
        // http_post_json: url, then body
        ArgCase{"post_missing_body", "http_post_json", R"({"url":"https://example.test"})", false,
                missing("http_post_json", "body")},
        ArgCase{"post_missing_url", "http_post_json", R"({"body":"{}"})", false,
                missing("http_post_json", "url")},
        ArgCase{"post_number", "http_post_json", R"({"url":"https://example.test","body":1})",
                false, not_text("http_post_json", "body", "number")},
        ArgCase{"post_null", "http_post_json", R"({"url":null,"body":"{}"})", false,
                not_text("http_post_json", "url", "null")},
        ArgCase{"post_extra_ignored", "http_post_json",
                R"({"url":"no scheme","body":"{}","headers":"x"})", false, kPostNoScheme},
        // the cache's argument-free commands answer from the cache module
        ArgCase{"init_db_args_ignored", "init_db", R"({"x":1})", true, "null"},
        ArgCase{"list_cached_args_ignored", "list_cached", "[", true, "[]"}),
    [](const testing::TestParamInfo<ArgCase>& row) { return row.param.label; });

}  // namespace
