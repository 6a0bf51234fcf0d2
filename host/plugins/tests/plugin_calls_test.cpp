// Routing of the page's plugin calls: which operations run, which are refused by the
// capability, which answer "not supported"; the dialogs' options and answers; the opener's
// scope; and the case-blind name patterns.
#include "plugins/plugin_calls.h"

#include <gtest/gtest.h>

#include <optional>

#include "plugins/name_patterns.h"

namespace zamlora::plugins {
namespace {

using commands::CommandAnswer;
using commands::FileDialogRequest;

// The page address under which the test capability grants calls; the refused rows of the routing
// table differ from it in scheme or host.
constexpr const char* kPage = "zamlora://zamlora.localhost/index.html";

const capabilities::GrantedCapability& capability() {
  // Built on the first call and then shared by all tests, which is fine because they only get a
  // const reference.
  static const auto built = capabilities::build_granted_capability("https://api.example.org");
  return built;
}

TEST(PluginRouting, Decisions) {
  struct Case {
    const char* command;
    const char* window;
    const char* page;
    PluginRoute route;
  };
  // The rows walk through the three outcomes: carried out, granted but not supported, refused. In
  // the last four the operation itself is granted, and only the window label or the page address
  // makes the difference: a host that merely begins with the right name, "zamlora.localhost.evil",
  // must not pass.
  const Case cases[] = {
      {"plugin:dialog|open", "zamlora", kPage, PluginRoute::kOpenDialog},
      {"plugin:dialog|save", "zamlora", kPage, PluginRoute::kSaveDialog},
      {"plugin:dialog|message", "zamlora", kPage, PluginRoute::kMessage},
      {"plugin:window|is_fullscreen", "zamlora", kPage, PluginRoute::kIsFullscreen},
      {"plugin:opener|open_url", "zamlora", kPage, PluginRoute::kOpenUrl},
      // Granted, but nothing of the page uses them.
      {"plugin:dialog|confirm", "zamlora", kPage, PluginRoute::kNotSupported},
      {"plugin:dialog|ask", "zamlora", kPage, PluginRoute::kNotSupported},
      {"plugin:fs|read_text_file", "zamlora", kPage, PluginRoute::kNotSupported},
      {"plugin:http|fetch", "zamlora", kPage, PluginRoute::kNotSupported},
      {"plugin:window|internal_toggle_maximize", "zamlora", kPage, PluginRoute::kNotSupported},
      {"plugin:opener|reveal_item_in_dir", "zamlora", kPage, PluginRoute::kNotSupported},
      // Not granted at all.
      {"plugin:window|set_fullscreen", "zamlora", kPage, PluginRoute::kRefused},
      {"plugin:window|show", "zamlora", kPage, PluginRoute::kRefused},
      {"plugin:opener|open_path", "zamlora", kPage, PluginRoute::kRefused},
      {"plugin:fs|write_file", "zamlora", kPage, PluginRoute::kRefused},
      {"plugin:dialog|open", "other", kPage, PluginRoute::kRefused},
      {"plugin:dialog|open", "zamlora", "https://zamlora.localhost/", PluginRoute::kRefused},
      {"plugin:dialog|open", "zamlora", "zamlora://zamlora.localhost.evil/", PluginRoute::kRefused},
      {"plugin:window|is_fullscreen", "", "", PluginRoute::kRefused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(route_plugin_call(capability(), c.command, c.window, c.page).route, c.route)
        << c.command << " from " << c.window << " at " << c.page;
  }
}

// A request whose window offers the desktop services, recording what was asked of them.
struct Harness {
  // Optional so that a test can tell "not answered yet" from a failed answer.
  std::optional<CommandAnswer> answer;
  std::optional<FileDialogRequest> dialog;
  // The callback handed to choose_file, kept so that the test itself decides when the dialog ends
  // and with which paths.
  commands::FileDialogDone finish_dialog;
  std::vector<std::string> opened;
  std::vector<std::string> messages;
  bool fullscreen = true;

  // The services capture `this`, so the harness must outlive the request and stay where it is. The
  // window label and page are the granted ones, which leaves the name and arguments to decide the
  // outcome.
  commands::CommandRequest request(std::string name, std::string args) {
    commands::CommandRequest request;
    request.name = std::move(name);
    request.args_json = std::move(args);
    request.origin.window_label = "zamlora";
    request.origin.page_url = kPage;
    // Reads the field at the time of the call, so a test can set `fullscreen` beforehand.
    request.desktop.is_fullscreen = [this] { return fullscreen; };
    request.desktop.choose_file = [this](FileDialogRequest asked, commands::FileDialogDone done) {
      dialog = std::move(asked);
      finish_dialog = std::move(done);
    };
    // Only the text is recorded; the title is dropped.
    request.desktop.show_message = [this](std::string, std::string text) {
      messages.push_back(std::move(text));
    };
    request.desktop.open_uri = [this](std::string uri) -> std::optional<std::string> {
      opened.push_back(std::move(uri));
      // No text means the address was opened, so the call succeeds.
      return std::nullopt;
    };
    request.reply = [this](CommandAnswer given) {
      // Holds the code to one answer per request. It also means that a harness serves a single
      // call, which is why the tests make a new one for each.
      EXPECT_FALSE(answer) << "answered twice";
      answer = std::move(given);
    };
    return request;
  }

  // For calls that are answered before handle_plugin_call returns. A dialog that really opens
  // would fail the second check, so those tests use request() and finish_dialog instead.
  CommandAnswer call(std::string name, std::string args = "{}") {
    auto made = request(std::move(name), std::move(args));
    EXPECT_TRUE(handle_plugin_call(capability(), made));
    EXPECT_TRUE(answer) << "no answer yet";
    // The checks above do not stop the test, so value_or keeps a missing answer from being read.
    return answer.value_or(CommandAnswer::failure("none"));
  }
};

TEST(PluginCalls, HostCommandsAreNotPluginCalls) {
  Harness harness;
  auto request = harness.request("read_file_content", R"({"path":"/x"})");
  // Without the "plugin:" prefix the call must return false and also leave the reply unused, so
  // that another handler can still answer.
  EXPECT_FALSE(handle_plugin_call(capability(), request));
  EXPECT_FALSE(harness.answer);
}

TEST(PluginCalls, RefusedAndUnsupportedDoNothing) {
  Harness harness;
  const auto refused = harness.call("plugin:window|set_fullscreen", R"({"value":true})");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text, refusal_text("plugin:window|set_fullscreen"));

  Harness other;
  const auto unsupported = other.call("plugin:dialog|confirm", R"({"message":"?"})");
  EXPECT_FALSE(unsupported.ok);
  EXPECT_EQ(unsupported.text, "plugin:dialog|confirm is not supported by this application");
  // The arguments hold a `message`, yet neither the message service nor a dialog may be reached by
  // an operation that is not supported.
  EXPECT_TRUE(other.messages.empty());
  EXPECT_FALSE(other.dialog);
}

TEST(PluginCalls, OpenDialogAsksWithCaseBlindFiltersAndAnswersThePath) {
  Harness harness;
  auto request = harness.request(
      "plugin:dialog|open",
      R"({"options":{"multiple":false,"filters":[{"name":"ملفات بايثون","extensions":["py","بايثون","txt"]}]}})");
  // ASSERT rather than EXPECT, because the lines below read the recorded dialog and would be
  // meaningless without it.
  ASSERT_TRUE(handle_plugin_call(capability(), request));
  EXPECT_FALSE(harness.answer) << "answered before the dialog ended";
  ASSERT_TRUE(harness.dialog);
  EXPECT_EQ(harness.dialog->kind, FileDialogRequest::Kind::kOpen);
  EXPECT_FALSE(harness.dialog->directory);
  ASSERT_EQ(harness.dialog->filters.size(), 1u);
  EXPECT_EQ(harness.dialog->filters[0].name, "ملفات بايثون");
  // The order of the extensions is kept. Arabic letters have no case and pass unchanged, while
  // "py" and "txt" get a bracket for each letter.
  EXPECT_EQ(harness.dialog->filters[0].patterns,
            (std::vector<std::string>{"*.[pP][yY]", "*.بايثون", "*.[tT][xX][tT]"}));
  harness.finish_dialog({"/home/learner/درس.py"});
  ASSERT_TRUE(harness.answer);
  EXPECT_TRUE(harness.answer->ok);
  EXPECT_EQ(harness.answer->text, "\"/home/learner/درس.py\"");
}

TEST(PluginCalls, DialogAnswers) {
  struct Case {
    const char* command;
    const char* args;
    std::vector<std::string> chosen;
    const char* answer;
  };
  // An empty `chosen` stands for a cancelled dialog. The rows cover a single path, a list, a call
  // without options, and cancelling both kinds of dialog.
  const Case cases[] = {
      {"plugin:dialog|open",
       R"({"options":{"directory":true,"multiple":false}})",
       {"/d"},
       "\"/d\""},
      {"plugin:dialog|open", R"({"options":{"directory":true}})", {}, "null"},
      {"plugin:dialog|open", R"({"options":{"multiple":true}})", {"/a", "/b"}, R"(["/a","/b"])"},
      {"plugin:dialog|open", R"({})", {"/a"}, "\"/a\""},
      {"plugin:dialog|save", R"({"options":{"defaultPath":"main.py"}})", {"/x.py"}, "\"/x.py\""},
      {"plugin:dialog|save", R"({"options":{"defaultPath":"main.py"}})", {}, "null"},
  };
  for (const auto& c : cases) {
    Harness harness;
    auto request = harness.request(c.command, c.args);
    ASSERT_TRUE(handle_plugin_call(capability(), request));
    ASSERT_TRUE(harness.dialog) << c.args;
    // Plays the user's part: only this call brings the answer.
    harness.finish_dialog(c.chosen);
    ASSERT_TRUE(harness.answer);
    EXPECT_TRUE(harness.answer->ok);
    EXPECT_EQ(harness.answer->text, c.answer) << c.command << " " << c.args;
  }
}

TEST(PluginCalls, SaveDialogGetsTheProposedName) {
  Harness harness;
  auto request = harness.request("plugin:dialog|save", R"({"options":{"defaultPath":"درس.py"}})");
  ASSERT_TRUE(handle_plugin_call(capability(), request));
  ASSERT_TRUE(harness.dialog);
  EXPECT_EQ(harness.dialog->kind, FileDialogRequest::Kind::kSave);
  // The proposed name arrives as the page gave it, with no directory added.
  EXPECT_EQ(harness.dialog->default_path, "درس.py");
}

TEST(PluginCalls, IllTypedDialogOptionsAreRejectedWithoutADialog) {
  // Each text fails at a different check: options that are a number, filters that are no list,
  // extensions that are no list, a flag given as text, arguments that are an array, and text that
  // is not JSON.
  for (const char* args : {R"({"options":5})", R"({"options":{"filters":{}}})",
                           R"({"options":{"filters":[{"name":"x","extensions":"py"}]}})",
                           R"({"options":{"directory":"yes"}})", "[]", "not json"}) {
    Harness harness;
    // call() fits here although the operation is a dialog, because rejected options are answered
    // at once.
    const auto answer = harness.call("plugin:dialog|open", args);
    EXPECT_FALSE(answer.ok) << args;
    EXPECT_FALSE(harness.dialog) << args;
  }
}

TEST(PluginCalls, MessageAndFullscreen) {
  Harness harness;
  const auto shown = harness.call("plugin:dialog|message", R"({"message":"سلام"})");
  EXPECT_TRUE(shown.ok);
  // The answer is null and comes without any sign from the user that the message was read.
  EXPECT_EQ(shown.text, "null");
  EXPECT_EQ(harness.messages, std::vector<std::string>{"سلام"});

  Harness missing;
  // An absent `message` is an error, unlike an absent title, which the call above leaves out.
  EXPECT_FALSE(missing.call("plugin:dialog|message", "{}").ok);

  Harness full;
  EXPECT_EQ(full.call("plugin:window|is_fullscreen").text, "true");
  Harness windowed;
  windowed.fullscreen = false;
  EXPECT_EQ(windowed.call("plugin:window|is_fullscreen").text, "false");
}

TEST(PluginCalls, OpenerHandsOnlyScopedAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Web, mail and telephone addresses pass. Files, scripts and the application's own scheme do
  // not, nor does an https address with a user name before the host.
  const Case cases[] = {
      {"https://example.org/contact", true},
      {"http://example.org/", true},
      {"mailto:team@example.org", true},
      {"tel:+966100", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"zamlora://zamlora.localhost/index.html", false},
      {"https://user@example.org/", false},
  };
  for (const auto& c : cases) {
    Harness harness;
    const auto answer =
        harness.call("plugin:opener|open_url", std::string(R"({"url":")") + c.url + "\"}");
    EXPECT_EQ(answer.ok, c.opened) << c.url << ": " << answer.text;
    // A refused address must never reach the opener; an error answer alone would not prove that.
    EXPECT_EQ(harness.opened.size(), c.opened ? 1u : 0u) << c.url;
    if (!c.opened) {
      // The text shows that the scope refused the address, and not the argument check, which also
      // answers with a failure.
      EXPECT_EQ(answer.text, outside_scope_text("plugin:opener|open_url")) << c.url;
    }
  }
}

TEST(NamePatterns, EveryLetterInBothCases) {
  struct Case {
    const char* extension;
    const char* pattern;
  };
  // "py" and "PY" give the same pattern because the small letter is written first in either case.
  // In "tar.gz" the inner point stays plain, and the "?" of "a?b" goes into a bracket so that it
  // matches only a question mark.
  const Case cases[] = {
      {"py", "*.[pP][yY]"},
      {"PY", "*.[pP][yY]"},
      {"Txt", "*.[tT][xX][tT]"},
      {"بايثون", "*.بايثون"},
      {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
      {"mp3", "*.[mM][pP]3"},
      {"*", "*"},
      {"", "*"},
      {"a?b", "*.[aA][?][bB]"},
  };
  for (const auto& c : cases) EXPECT_EQ(extension_pattern(c.extension), c.pattern) << c.extension;
}

}  // namespace
}  // namespace zamlora::plugins
