// The permission check of one call from the page, and the scope check that a plugin makes on
// the URL it is asked to use.
#pragma once

#include <string_view>

#include "capabilities/granted_capability.h"

namespace zamlora::capabilities {

// Who makes the call: the window's and webview's labels and the URL of the calling page.
struct CallSite {
  std::string_view window_label;
  std::string_view webview_label;
  std::string_view page_url;
};

enum class CallVerdict {
  kHostCommand,  // no "plugin:" prefix: one of the host's own commands, never looked up
  kGranted,      // the operation may run, with `scope`
  kRefused,      // nothing of the operation runs
};

struct CallDecision {
  CallVerdict verdict = CallVerdict::kRefused;
  GrantScope scope;  // when granted: the matching grants' command scopes plus the plugin scope
};

// True for a page served from the application's own origin.
bool is_app_page(std::string_view page_url);

CallDecision decide_call(const GrantedCapability& capability, std::string_view command,
                         const CallSite& site);

// True when `pattern` (a URL entry's value; a final '*' stands for any remainder) allows the
// URL. Matching is on the parsed URL: same scheme, same host and port, no user information,
// and the path and query under the pattern's. "scheme:*" allows any URL of that scheme.
bool url_pattern_allows(std::string_view pattern, std::string_view url);

// True when no deny entry and at least one allow entry of the scope allows the URL.
bool scope_allows_url(const GrantScope& scope, std::string_view url);

}  // namespace zamlora::capabilities
