// The capability granted to the page: which framework and plugin operations ("plugin:NAME|OP")
// the main window's own pages may call, and the URL and path scopes that come with them.
// Fixed at build time; built once at start-up and only read afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zamlora::capabilities {

// The origin of the application's own pages, served from its embedded assets.
inline constexpr std::string_view kAppScheme = "zamlora";
inline constexpr std::string_view kAppHost = "zamlora.localhost";

// The only window that is granted anything.
inline constexpr std::string_view kMainWindowLabel = "zamlora";

// A window- or webview-label pattern: '*' stands for any run of characters, '?' for one,
// every other character for itself.
class LabelPattern {
 public:
  explicit LabelPattern(std::string text) : text_(std::move(text)) {}
  [[nodiscard]] bool matches(std::string_view label) const;
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Where the calling page must come from. This program grants to its own pages only.
enum class GrantOrigin { kLocal };

struct CommandGrant {
  GrantOrigin origin = GrantOrigin::kLocal;
  std::vector<LabelPattern> window_labels;   // the calling window must match one
  std::vector<LabelPattern> webview_labels;  // empty: no condition on the webview
  std::optional<std::uint64_t> scope_id;     // an entry of `command_scopes`
};

// Scope entries are JSON values read by the plugin; a URL entry is {"url": pattern}.
struct GrantScope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

struct GrantedCapability {
  std::map<std::string, std::vector<CommandGrant>, std::less<>> granted_commands;
  std::map<std::string, std::vector<CommandGrant>, std::less<>> refused_commands;
  std::map<std::uint64_t, GrantScope> command_scopes;
  std::map<std::string, GrantScope, std::less<>> plugin_scopes;
  bool covers_own_commands = false;  // the host's own commands are never looked up
};

// The capability, with the HTTP plugin scoped to `api_base_url` (the product server's secure
// base address, no trailing slash) followed by "/*".
GrantedCapability build_granted_capability(std::string_view api_base_url);

// The capability for the build's own API_BASE_URL setting; built on first use.
const GrantedCapability& app_capability();

}  // namespace zamlora::capabilities
