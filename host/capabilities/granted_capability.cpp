// The fixed table of granted operations and scopes, and its building.
#include "capabilities/granted_capability.h"

#include <algorithm>
#include <array>

namespace zamlora::capabilities {

namespace {

// The keys go into granted_commands exactly as written here. build_granted_capability turns each
// entry into one CommandGrant for the main window, and a key left out gets no entry. A repeated
// key would push a second grant onto the same map entry. An operation that needs a URL scope of
// its own must also have a row in kScopedKeys.
constexpr auto kGrantedKeys = std::to_array<std::string_view>({
    "plugin:app|bundle_type",
    "plugin:app|framework_version",
    "plugin:app|identifier",
    "plugin:app|name",
    "plugin:app|register_listener",
    "plugin:app|remove_listener",
    "plugin:app|version",
    "plugin:dialog|ask",
    "plugin:dialog|confirm",
    "plugin:dialog|message",
    "plugin:dialog|open",
    "plugin:dialog|save",
    "plugin:event|emit",
    "plugin:event|emit_to",
    "plugin:event|listen",
    "plugin:event|unlisten",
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
    "plugin:http|fetch",
    "plugin:http|fetch_cancel",
    "plugin:http|fetch_cancel_body",
    "plugin:http|fetch_read_body",
    "plugin:http|fetch_send",
    "plugin:image|from_bytes",
    "plugin:image|from_path",
    "plugin:image|new",
    "plugin:image|rgba",
    "plugin:image|size",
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
    "plugin:opener|open_url",
    "plugin:opener|reveal_item_in_dir",
    "plugin:path|basename",
    "plugin:path|dirname",
    "plugin:path|extname",
    "plugin:path|is_absolute",
    "plugin:path|join",
    "plugin:path|normalize",
    "plugin:path|resolve",
    "plugin:path|resolve_directory",
    "plugin:resources|close",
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
    "plugin:webview|get_all_webviews",
    "plugin:webview|internal_toggle_devtools",
    "plugin:webview|webview_position",
    "plugin:webview|webview_size",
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
});
// An entry added or lost by accident stops the build here. Swapping one key for another keeps the
// count at 111 and passes.
static_assert(kGrantedKeys.size() == 111);

// The HTTP plugin's four scoped operations and their scope numbers.
struct ScopedKey {
  std::string_view key;
  std::uint64_t scope_id;
};
// The numbers link a grant to its entry in command_scopes, so they must be distinct: two keys with
// one number would share one scope. A row whose key is missing from kGrantedKeys would leave a
// scope that no grant refers to.
constexpr auto kScopedKeys = std::to_array<ScopedKey>({
    {"plugin:http|fetch", 1},
    {"plugin:http|fetch_cancel", 2},
    {"plugin:http|fetch_read_body", 3},
    {"plugin:http|fetch_send", 4},
});

// A key without a row, such as "plugin:http|fetch_cancel_body", gives nullopt, and its grant then
// carries no command scope.
std::optional<std::uint64_t> scope_of(std::string_view key) {
  for (const ScopedKey& scoped : kScopedKeys) {
    if (scoped.key == key) return scoped.scope_id;
  }
  return std::nullopt;
}

nlohmann::json url_entry(std::string pattern) {
  // A pair that starts with a string makes nlohmann::json build an object, {"url": pattern},
  // rather than an array.
  return nlohmann::json{{"url", std::move(pattern)}};
}

// Matches `label` from `li` against `pattern` from `pi`; '*' tries every split.
bool glob_matches(std::string_view pattern, std::string_view label) {
  std::size_t pi = 0;
  std::size_t li = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_label = 0;
  while (li < label.size()) {
    if (pi < pattern.size() && (pattern[pi] == '?' || pattern[pi] == label[li])) {
      ++pi;
      ++li;
    } else if (pi < pattern.size() && pattern[pi] == '*') {
      star = pi++;
      star_label = li;
    } else if (star != std::string_view::npos) {
      // Goes back to the latest recorded star and lets it take one more character of the label.
      // With "*lora" and "zamlora" the retries start at label positions 1, 2 and 3, and from 3 the
      // rest matches.
      pi = star + 1;
      li = ++star_label;
    } else {
      return false;
    }
  }
  while (pi < pattern.size() && pattern[pi] == '*') ++pi;
  // Pattern text left over after the label ends means no match: "zamlora" against an empty label
  // stops at 0 of 7 characters.
  return pi == pattern.size();
}

}  // namespace

bool LabelPattern::matches(std::string_view label) const { return glob_matches(text_, label); }

GrantedCapability build_granted_capability(std::string_view api_base_url) {
  GrantedCapability capability;
  for (const std::string_view key : kGrantedKeys) {
    CommandGrant grant;
    grant.origin = GrantOrigin::kLocal;
    grant.window_labels.emplace_back(std::string(kMainWindowLabel));
    grant.scope_id = scope_of(key);
    capability.granted_commands[std::string(key)].push_back(std::move(grant));
  }
  const std::string product_server = std::string(api_base_url) + "/*";
  for (const ScopedKey& scoped : kScopedKeys) {
    capability.command_scopes[scoped.scope_id] = GrantScope{{url_entry(product_server)}, {}};
  }
  // This scope holds no allow entry, and a URL needs at least one to be allowed.
  capability.plugin_scopes["fs"] = GrantScope{};
  capability.plugin_scopes["opener"] = GrantScope{
      {url_entry("mailto:*"), url_entry("tel:*"), url_entry("http://*"), url_entry("https://*")},
      {}};
  capability.covers_own_commands = false;
  return capability;
}

// The local static is built by the first call, once even if several threads arrive together, and
// every caller gets a reference to that same object.
const GrantedCapability& app_capability() {
  static const GrantedCapability capability = build_granted_capability(ZAMLORA_API_BASE_URL);
  return capability;
}

}  // namespace zamlora::capabilities
