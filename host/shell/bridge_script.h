// The page's host bridge, run in the top frame before any script of the page: a relay in a script
// world of its own that alone holds the message handler, and the page's window.hostBridge.
#pragma once

#include <string>
#include <string_view>

namespace zamlora::shell {

// Name of the script message handler that carries the page's calls.
inline constexpr const char* kBridgeChannel = "zamlora";

// The script world of the relay; page scripts never run in it.
inline constexpr const char* kBridgeWorld = "zamlora-bridge";

// Heads every answer, which the host sends as the reply's error text; a failure of WebKit's own
// carries no such head.
inline constexpr const char* kAnswerMark = "zamlora-answer\n";

// window.hostBridge, run in the page's own world.
extern const char* const kPageBridgeScript;

// The relay, run in kBridgeWorld; it serves the page only at the given origin.
std::string relay_bridge_script(std::string_view app_origin);

}  // namespace zamlora::shell
