// The page's host bridge, run in the top frame before any script of the page.
#pragma once

namespace zamlora::shell {

// Name of the script message handler that carries the page's calls.
inline constexpr const char* kBridgeChannel = "zamlora";

extern const char* const kBridgeScript;

}  // namespace zamlora::shell
