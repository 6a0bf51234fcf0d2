// The granted capability and its checker: every granted key from the main window's own page,
// refused operations, other windows and pages, the scope each call receives, and URL scopes
// matched on the parsed URL.
#include "capabilities/checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using zamlora::capabilities::build_granted_capability;
using zamlora::capabilities::CallDecision;
using zamlora::capabilities::CallSite;
using zamlora::capabilities::CallVerdict;
using zamlora::capabilities::CommandGrant;
using zamlora::capabilities::decide_call;
using zamlora::capabilities::GrantedCapability;
using zamlora::capabilities::GrantScope;
using zamlora::capabilities::LabelPattern;
using zamlora::capabilities::scope_allows_url;

constexpr const char* kBase = "https://api.zamlora.example.org";
constexpr const char* kAppPage = "zamlora://zamlora.localhost/index.html";

// Built once and shared; it is const, so no test can change what another sees. Tests that need
// different grants build their own.
const GrantedCapability& capability() {
  static const GrantedCapability built = build_granted_capability(kBase);
  return built;
}

// The defaults describe a caller that is granted, the main window on its own page, so a test can
// override one condition and trace a refusal to it. The webview label "main" is arbitrary, as the
// built grants put no condition on the webview.
CallDecision decide(std::string_view key, std::string_view window = "zamlora",
                    std::string_view page = kAppPage) {
  return decide_call(capability(), key, CallSite{window, "main", page});
}

// Every key the page is granted, written out by module as the grant lists them.
const std::vector<std::string> kGranted = {
    // app (7)
    "plugin:app|bundle_type",
    "plugin:app|identifier",
    "plugin:app|name",
    "plugin:app|register_listener",
    "plugin:app|remove_listener",
    "plugin:app|version",
    "plugin:app|framework_version",
    // dialog (5)
    "plugin:dialog|ask",
    "plugin:dialog|confirm",
    "plugin:dialog|message",
    "plugin:dialog|open",
    "plugin:dialog|save",
    // event (4)
    "plugin:event|emit",
    "plugin:event|emit_to",
    "plugin:event|listen",
    "plugin:event|unlisten",
    // fs (11)
    "plugin:fs|exists",
    "plugin:fs|mkdir",
    "plugin:fs|read_dir",
    "plugin:fs|read_file",
    "plugin:fs|read_text_file",
    "plugin:fs|read_text_file_lines",
    "plugin:fs|read_text_file_lines_next",
    "plugin:fs|remove",
    "plugin:fs|rename",
    "plugin:fs|stat",
    "plugin:fs|write_text_file",
    // http (5)
    "plugin:http|fetch",
    "plugin:http|fetch_cancel",
    "plugin:http|fetch_cancel_body",
    "plugin:http|fetch_read_body",
    "plugin:http|fetch_send",
    // image (5)
    "plugin:image|from_bytes",
    "plugin:image|from_path",
    "plugin:image|new",
    "plugin:image|rgba",
    "plugin:image|size",
    // menu (22)
    "plugin:menu|append",
    "plugin:menu|create_default",
    "plugin:menu|get",
    "plugin:menu|insert",
    "plugin:menu|is_checked",
    "plugin:menu|is_enabled",
    "plugin:menu|items",
    "plugin:menu|new",
    "plugin:menu|popup",
    "plugin:menu|prepend",
    "plugin:menu|remove",
    "plugin:menu|remove_at",
    "plugin:menu|set_accelerator",
    "plugin:menu|set_as_app_menu",
    "plugin:menu|set_as_help_menu_for_nsapp",
    "plugin:menu|set_as_window_menu",
    "plugin:menu|set_as_windows_menu_for_nsapp",
    "plugin:menu|set_checked",
    "plugin:menu|set_enabled",
    "plugin:menu|set_icon",
    "plugin:menu|set_text",
    "plugin:menu|text",
    // opener (2)
    "plugin:opener|open_url",
    "plugin:opener|reveal_item_in_dir",
    // path (8)
    "plugin:path|basename",
    "plugin:path|dirname",
    "plugin:path|extname",
    "plugin:path|is_absolute",
    "plugin:path|join",
    "plugin:path|normalize",
    "plugin:path|resolve",
    "plugin:path|resolve_directory",
    // resources (1)
    "plugin:resources|close",
    // tray (11)
    "plugin:tray|get_by_id",
    "plugin:tray|new",
    "plugin:tray|remove_by_id",
    "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template",
    "plugin:tray|set_menu",
    "plugin:tray|set_show_menu_on_left_click",
    "plugin:tray|set_temp_dir_path",
    "plugin:tray|set_title",
    "plugin:tray|set_tooltip",
    "plugin:tray|set_visible",
    // webview (4)
    "plugin:webview|get_all_webviews",
    "plugin:webview|internal_toggle_devtools",
    "plugin:webview|webview_position",
    "plugin:webview|webview_size",
    // window (26)
    "plugin:window|available_monitors",
    "plugin:window|current_monitor",
    "plugin:window|cursor_position",
    "plugin:window|get_all_windows",
    "plugin:window|inner_position",
    "plugin:window|inner_size",
    "plugin:window|internal_toggle_maximize",
    "plugin:window|is_always_on_top",
    "plugin:window|is_closable",
    "plugin:window|is_decorated",
    "plugin:window|is_enabled",
    "plugin:window|is_focused",
    "plugin:window|is_fullscreen",
    "plugin:window|is_maximizable",
    "plugin:window|is_maximized",
    "plugin:window|is_minimizable",
    "plugin:window|is_minimized",
    "plugin:window|is_resizable",
    "plugin:window|is_visible",
    "plugin:window|monitor_from_point",
    "plugin:window|outer_position",
    "plugin:window|outer_size",
    "plugin:window|primary_monitor",
    "plugin:window|scale_factor",
    "plugin:window|theme",
    "plugin:window|title",
};

// Compares the built map with the hand-written list in both directions, so an operation added to
// the table by mistake fails just like one that was lost. Equal counts alone would not show a
// swapped key.
TEST(GrantedKeys, AreExactlyTheListedOnes) {
  const std::set<std::string> expected(kGranted.begin(), kGranted.end());
  // The set drops duplicates, so 111 here proves that the written list repeats no key.
  ASSERT_EQ(expected.size(), 111u);
  std::set<std::string> built;
  for (const auto& [key, grants] : capability().granted_commands) {
    built.insert(key);
    // ASSERT rather than EXPECT, because front() on an empty vector is undefined behaviour. A
    // single grant per key also shows that no key was entered twice in the table.
    ASSERT_EQ(grants.size(), 1u) << key;
    const CommandGrant& grant = grants.front();
    ASSERT_EQ(grant.window_labels.size(), 1u) << key;
    // Checks the pattern's text, not what it matches: a wider pattern such as "zamlora*" would
    // also match the main window and go unnoticed.
    EXPECT_EQ(grant.window_labels.front().text(), "zamlora") << key;
    EXPECT_TRUE(grant.webview_labels.empty()) << key;
  }
  EXPECT_EQ(built, expected);
  EXPECT_TRUE(capability().refused_commands.empty());
  EXPECT_FALSE(capability().covers_own_commands);
}

class EveryGrantedKey : public testing::TestWithParam<std::string> {};

TEST_P(EveryGrantedKey, IsGrantedToTheMainWindowsOwnPage) {
  EXPECT_EQ(decide(GetParam()).verdict, CallVerdict::kGranted);
}

// Starts from a call that the test above shows to be granted and spoils one condition at a time,
// first the window and then the page.
TEST_P(EveryGrantedKey, IsRefusedToOtherWindowsAndPages) {
  // "zamlora2" extends the label, "Zamlora" differs in case, "main" is the webview label that
  // decide passes, and "*" shows that a star in the caller's label is not read as a pattern.
  for (const char* window : {"zamlora2", "Zamlora", "", "main", "*"}) {
    EXPECT_EQ(decide(GetParam(), window).verdict, CallVerdict::kRefused) << window;
  }
  EXPECT_EQ(decide(GetParam(), "zamlora", "https://zamlora.example.org/").verdict,
            CallVerdict::kRefused);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryGrantedKey, testing::ValuesIn(kGranted),
                         [](const testing::TestParamInfo<std::string>& row) {
                           // Drops the 7 characters of "plugin:" and replaces the bar, because
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name: "plugin:app|name" becomes "app_name". The names must
                           // also be unique.
                           std::string name = row.param.substr(7);
                           std::replace(name.begin(), name.end(), '|', '_');
                           return name;
                         });

// No name generator is given for this suite, so its tests are numbered. A key such as
// "plugin:dialog|open ", with its trailing space, would not form a valid test name.
class RefusedKeys : public testing::TestWithParam<const char*> {};

TEST_P(RefusedKeys, AreRefusedEvenToTheMainWindow) {
  EXPECT_EQ(decide(GetParam()).verdict, CallVerdict::kRefused);
}

// Some of these keys are close to a granted one: "plugin:window|toggle_maximize" is refused while
// "plugin:window|internal_toggle_maximize" is granted, and "size" is granted for image but not for
// fs. The last group has an unknown module, a changed case, a trailing space and keys with no
// operation. Each still begins with "plugin:", so the answer is kRefused and not kHostCommand.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedKeys,
    testing::Values(
        // window: show, hide, close, create, move, resize, retitle, attention, setters
        "plugin:window|show", "plugin:window|hide", "plugin:window|close", "plugin:window|destroy",
        "plugin:window|create", "plugin:window|center", "plugin:window|minimize",
        "plugin:window|maximize", "plugin:window|unmaximize", "plugin:window|unminimize",
        "plugin:window|toggle_maximize", "plugin:window|start_dragging",
        "plugin:window|start_resize_dragging", "plugin:window|request_user_attention",
        "plugin:window|set_fullscreen", "plugin:window|set_title", "plugin:window|set_size",
        "plugin:window|set_position", "plugin:window|set_focus", "plugin:window|set_always_on_top",
        // app
        "plugin:app|app_show", "plugin:app|app_hide", "plugin:app|default_window_icon",
        "plugin:app|set_app_theme", "plugin:app|set_dock_visibility",
        "plugin:app|fetch_data_store_identifiers", "plugin:app|remove_data_store",
        // webview
        "plugin:webview|create_webview", "plugin:webview|create_webview_window",
        "plugin:webview|webview_show", "plugin:webview|webview_hide",
        "plugin:webview|webview_close", "plugin:webview|set_webview_position",
        "plugin:webview|set_webview_size", "plugin:webview|set_webview_focus",
        "plugin:webview|set_webview_zoom", "plugin:webview|print", "plugin:webview|reparent",
        "plugin:webview|set_webview_background_color", "plugin:webview|set_webview_auto_resize",
        "plugin:webview|clear_all_browsing_data",
        // fs: handles, bytes, copy, truncate, seek, link/handle stat, size, watch
        "plugin:fs|copy_file", "plugin:fs|create", "plugin:fs|open", "plugin:fs|read",
        "plugin:fs|write", "plugin:fs|write_file", "plugin:fs|truncate", "plugin:fs|ftruncate",
        "plugin:fs|seek", "plugin:fs|fstat", "plugin:fs|lstat", "plugin:fs|size", "plugin:fs|watch",
        "plugin:fs|unwatch",
        // opener
        "plugin:opener|open_path",
        // not a module of the framework at all; exact comparison of keys
        "plugin:shell|execute", "plugin:Dialog|open", "plugin:dialog|open ", "plugin:dialog",
        "plugin:", "plugin:dialog|"));

// The missing "plugin:" prefix alone gives this verdict. "no_such" shows that it does not mean the
// command exists, and the foreign window and page show that it tells nothing about the caller.
TEST(HostCommands, AreNeverLookedUp) {
  for (const char* name : {"read_file_content", "show_window", "http_post_json", "no_such"}) {
    EXPECT_EQ(decide(name).verdict, CallVerdict::kHostCommand) << name;
    EXPECT_EQ(decide(name, "other", "https://evil.example/").verdict, CallVerdict::kHostCommand)
        << name;
  }
}

struct PageCase {
  const char* label;
  const char* url;
  bool own;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const PageCase& row, std::ostream* out) { *out << row.label; }

class Pages : public testing::TestWithParam<PageCase> {};

TEST_P(Pages, AreOwnOnlyOnTheAppOrigin) {
  EXPECT_EQ(decide("plugin:dialog|open", "zamlora", GetParam().url).verdict,
            GetParam().own ? CallVerdict::kGranted : CallVerdict::kRefused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pages,
    testing::Values(PageCase{"index", "zamlora://zamlora.localhost/index.html", true},
                    PageCase{"root", "zamlora://zamlora.localhost/", true},
                    PageCase{"upper_case", "ZAMLORA://Zamlora.Localhost/index.html", true},
                    PageCase{"with_query", "zamlora://zamlora.localhost/index.html?a=1#top", true},
                    PageCase{"https_same_host", "https://zamlora.localhost/", false},
                    PageCase{"http_same_host", "http://zamlora.localhost/index.html", false},
                    PageCase{"other_host", "zamlora://evil.localhost/", false},
                    PageCase{"host_suffix", "zamlora://zamlora.localhost.evil.example/", false},
                    PageCase{"host_prefix", "zamlora://evilzamlora.localhost/", false},
                    PageCase{"user_info", "zamlora://zamlora.localhost@evil.example/", false},
                    PageCase{"user_info_before", "zamlora://x@zamlora.localhost/", false},
                    PageCase{"port", "zamlora://zamlora.localhost:8080/", false},
                    PageCase{"backslash", "zamlora://evil.example\\@zamlora.localhost/", false},
                    PageCase{"remote", "https://zamlora.example.org/", false},
                    PageCase{"file", "file:///index.html", false},
                    PageCase{"about", "about:blank", false}, PageCase{"empty", "", false}));

// --- scopes a call receives ---

std::vector<std::string> urls_of(const std::vector<nlohmann::json>& entries) {
  // Keeps the order of the entries, so callers compare order as well as content. at() throws when
  // "url" is missing, which GoogleTest reports as a failure of the running test.
  std::vector<std::string> urls;
  for (const auto& entry : entries) urls.push_back(entry.at("url").get<std::string>());
  return urls;
}

TEST(CallScopes, AreTheCommandScopeAndThePluginScope) {
  const std::vector<std::string> server = {std::string(kBase) + "/*"};
  // The built capability has no plugin scope for http, so the server pattern of these four comes
  // from the command scope alone.
  for (const char* key : {"plugin:http|fetch", "plugin:http|fetch_cancel",
                          "plugin:http|fetch_read_body", "plugin:http|fetch_send"}) {
    const CallDecision decision = decide(key);
    EXPECT_EQ(urls_of(decision.scope.allow), server) << key;
    EXPECT_TRUE(decision.scope.deny.empty()) << key;
  }
  // Granted, but without a scope number, so nothing is collected for it.
  EXPECT_TRUE(decide("plugin:http|fetch_cancel_body").scope.allow.empty());
  // The reverse case: the grant has no scope number, so the list comes from the plugin scope, in
  // the order it was built.
  EXPECT_EQ(urls_of(decide("plugin:opener|open_url").scope.allow),
            (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
  EXPECT_TRUE(decide("plugin:fs|read_text_file").scope.allow.empty());
  EXPECT_TRUE(decide("plugin:dialog|open").scope.allow.empty());
}

// Uses a hand-built capability, because each key of the built one has a single grant and could not
// show several being combined.
TEST(CallScopes, AreTheUnionOfEveryMatchingGrant) {
  GrantedCapability custom;
  // origin stays kLocal and webview_labels stays empty, so for a call from the own page the window
  // label decides which grants match.
  auto grant = [](const char* window, std::optional<std::uint64_t> scope) {
    CommandGrant g;
    g.window_labels.emplace_back(window);
    g.scope_id = scope;
    return g;
  };
  // For the window "zamlora" the first pattern matches exactly and the second with its star taking
  // "ora". "other" does not match, so scope 3 must stay out of the result.
  custom.granted_commands["plugin:http|fetch"] = {grant("zamlora", 1), grant("zaml*", 2),
                                                  grant("other", 3)};
  custom.command_scopes[1] = GrantScope{{{{"url", "https://one.example/*"}}}, {}};
  // This grant adds no URL. It brings only a deny entry, which then limits what scope 1 allows.
  custom.command_scopes[2] = GrantScope{{}, {{{"url", "https://one.example/secret*"}}}};
  custom.command_scopes[3] = GrantScope{{{{"url", "https://three.example/*"}}}, {}};
  custom.plugin_scopes["http"] = GrantScope{{{{"url", "https://plugin.example/*"}}}, {}};

  const CallDecision decision =
      decide_call(custom, "plugin:http|fetch", CallSite{"zamlora", "", kAppPage});
  ASSERT_EQ(decision.verdict, CallVerdict::kGranted);
  // The command scope's entry comes first and the plugin scope's last; three.example is absent
  // because its grant did not match.
  EXPECT_EQ(urls_of(decision.scope.allow),
            (std::vector<std::string>{"https://one.example/*", "https://plugin.example/*"}));
  EXPECT_EQ(urls_of(decision.scope.deny),
            (std::vector<std::string>{"https://one.example/secret*"}));
  EXPECT_TRUE(scope_allows_url(decision.scope, "https://one.example/open"));
  EXPECT_FALSE(scope_allows_url(decision.scope, "https://one.example/secret/x"));
  EXPECT_FALSE(scope_allows_url(decision.scope, "https://three.example/"));

  // An explicit refusal that matches wins over any grant.
  custom.refused_commands["plugin:http|fetch"] = {grant("zamlora", std::nullopt)};
  // The two matching grants are still in place, so the new entry in refused_commands is what
  // changes the verdict.
  EXPECT_EQ(decide_call(custom, "plugin:http|fetch", CallSite{"zamlora", "", kAppPage}).verdict,
            CallVerdict::kRefused);
}

TEST(LabelPatterns, MatchWholeLabels) {
  EXPECT_TRUE(LabelPattern("zamlora").matches("zamlora"));
  // The pattern is used up before "-2", and there is no star to go back to.
  EXPECT_FALSE(LabelPattern("zamlora").matches("zamlora-2"));
  EXPECT_TRUE(LabelPattern("zam*").matches("zamlora"));
  EXPECT_TRUE(LabelPattern("*lora").matches("zamlora"));
  EXPECT_TRUE(LabelPattern("z?mlora").matches("zamlora"));
  // '?' takes exactly one character: here it takes the 'm', and the pattern's own 'm' then meets
  // 'l'.
  EXPECT_FALSE(LabelPattern("z?mlora").matches("zmlora"));
  // With an empty label the matching loop never runs; the trailing star is skipped and the pattern
  // is used up.
  EXPECT_TRUE(LabelPattern("*").matches(""));
}

// --- URL scopes ---

struct UrlCase {
  const char* label;
  const char* url;
  bool allowed;
};

void PrintTo(const UrlCase& row, std::ostream* out) { *out << row.label; }

class ProductServerScope : public testing::TestWithParam<UrlCase> {};

TEST_P(ProductServerScope, AllowsOnlyTheServerOverHttps) {
  EXPECT_EQ(scope_allows_url(decide("plugin:http|fetch").scope, GetParam().url),
            GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProductServerScope,
    testing::Values(
        UrlCase{"root", "https://api.zamlora.example.org/", true},
        UrlCase{"no_path", "https://api.zamlora.example.org", true},
        UrlCase{"path_query", "https://api.zamlora.example.org/api/v1/x?y=1", true},
        UrlCase{"case_of_scheme_and_host", "HTTPS://API.Zamlora.EXAMPLE.org/x", true},
        UrlCase{"default_port_written", "https://api.zamlora.example.org:443/x", true},
        UrlCase{"dot_segments_stay_on_host", "https://api.zamlora.example.org/a/../b", true},
        UrlCase{"plain_http", "http://api.zamlora.example.org/x", false},
        UrlCase{"other_scheme", "wss://api.zamlora.example.org/x", false},
        UrlCase{"other_host", "https://evil.example/", false},
        UrlCase{"host_as_prefix", "https://api.zamlora.example.org.evil.example/", false},
        UrlCase{"host_as_suffix", "https://evilapi.zamlora.example.org/", false},
        UrlCase{"subdomain", "https://x.api.zamlora.example.org/", false},
        UrlCase{"trailing_dot", "https://api.zamlora.example.org./", false},
        UrlCase{"host_as_user", "https://api.zamlora.example.org@evil.example/", false},
        UrlCase{"user_info", "https://me@api.zamlora.example.org/", false},
        UrlCase{"password", "https://me:pw@api.zamlora.example.org/", false},
        UrlCase{"backslash", "https://evil.example\\@api.zamlora.example.org/", false},
        UrlCase{"backslash_after_host", "https://api.zamlora.example.org\\@evil.example/", false},
        UrlCase{"in_path_of_other", "https://evil.example/https://api.zamlora.example.org/", false},
        UrlCase{"in_query_of_other", "https://evil.example/?https://api.zamlora.example.org/",
                false},
        UrlCase{"other_port", "https://api.zamlora.example.org:8443/", false},
        UrlCase{"leading_blank", " https://api.zamlora.example.org/", false},
        UrlCase{"tab_inside", "https://api.zamlora\t.example.org/", false},
        UrlCase{"non_ascii_host",
                "https://api.zamlora.example.org\xE3\x80\x82"
                "evil.example/",
                false},
        UrlCase{"no_scheme", "//api.zamlora.example.org/", false},
        UrlCase{"bare_host", "api.zamlora.example.org/x", false},
        UrlCase{"opaque_https", "https:api.zamlora.example.org/x", false}));

// Uses a base address with a path, which kBase lacks, to show that the path limits the scope as
// well as the host.
TEST(ProductServerScope, KeepsTheBasePath) {
  const GrantedCapability with_path = build_granted_capability("https://host.example/base");
  const GrantScope scope =
      decide_call(with_path, "plugin:http|fetch_send", CallSite{"zamlora", "", kAppPage}).scope;
  EXPECT_TRUE(scope_allows_url(scope, "https://host.example/base/x"));
  EXPECT_FALSE(scope_allows_url(scope, "https://host.example/basement"));
  // The path is resolved before it is compared, so "/base/../x" counts as "/x", which lies outside
  // "/base/".
  EXPECT_FALSE(scope_allows_url(scope, "https://host.example/base/../x"));
}

// Checks app_capability itself, not one built from a test address. The setting must have the same
// value when this test and granted_capability.cpp are compiled, or the two strings differ.
TEST(ProductServerScope, ComesFromTheBuildSetting) {
  const GrantScope scope = decide_call(zamlora::capabilities::app_capability(), "plugin:http|fetch",
                                       CallSite{"zamlora", "", kAppPage})
                               .scope;
  EXPECT_EQ(urls_of(scope.allow),
            std::vector<std::string>{std::string(ZAMLORA_API_BASE_URL) + "/*"});
}

class OpenerScope : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenerScope, AllowsMailTelephoneAndWebAddresses) {
  EXPECT_EQ(scope_allows_url(decide("plugin:opener|open_url").scope, GetParam().url),
            GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenerScope,
    testing::Values(
        UrlCase{"mailto", "mailto:info@zamlora.example.org", true},
        UrlCase{"mailto_upper", "MAILTO:info@zamlora.example.org", true},
        UrlCase{"tel", "tel:+966500000000", true}, UrlCase{"http", "http://example.org/page", true},
        UrlCase{"https_contact", "https://x.example.org/zamlora", true},
        UrlCase{"file", "file:///etc/passwd", false},
        UrlCase{"javascript", "javascript:alert(1)", false},
        UrlCase{"data", "data:text/html,hi", false}, UrlCase{"ftp", "ftp://example.org/", false},
        UrlCase{"custom", "zamlora://zamlora.localhost/", false},
        UrlCase{"user_info", "https://user:pw@example.org/", false},
        UrlCase{"opaque_https", "https:example.org", false},
        UrlCase{"path", "/home/learner/file.py", false},
        UrlCase{"scheme_lookalike", "mailtox:a@b", false}, UrlCase{"empty", "", false}));

// These operations are granted, yet their scope is empty: no deny entry is involved, and the
// refusal comes from the lack of an allow entry. A bare path and a file URL are both tried, as the
// first has no scheme to compare.
TEST(FileSystemScope, AllowsNoPath) {
  for (const char* key :
       {"plugin:fs|read_text_file", "plugin:fs|write_text_file", "plugin:fs|exists"}) {
    const GrantScope scope = decide(key).scope;
    EXPECT_FALSE(scope_allows_url(scope, "/home/learner/a.py")) << key;
    EXPECT_FALSE(scope_allows_url(scope, "file:///home/learner/a.py")) << key;
  }
}

}  // namespace
