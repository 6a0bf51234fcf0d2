// The host bridge's page side is two scripts, kept as JavaScript in shell/bridge/ and linked in
// as they are (shell/CMakeLists.txt): page-bridge.js defines window.hostBridge in the page's world,
// relay.js alone holds the message handler, in a world of its own. Their heads say how they meet.
#include "shell/bridge_script.h"

#include <nlohmann/json.hpp>

// The scripts' texts, each followed by a zero byte (shell/bridge_scripts.S).
extern "C" const char zamlora_page_bridge_script[];
extern "C" const char zamlora_relay_bridge_script[];

namespace zamlora::shell {

const char* const kPageBridgeScript = zamlora_page_bridge_script;

std::string relay_bridge_script(std::string_view app_origin) {
  const auto quoted = [](std::string_view text) {
    return nlohmann::json(std::string(text)).dump();
  };
  return std::string(zamlora_relay_bridge_script) + "(" + quoted(app_origin) + ", " +
         quoted(kBridgeChannel) + ", " + quoted(kAnswerMark) + ");\n";
}

}  // namespace zamlora::shell
