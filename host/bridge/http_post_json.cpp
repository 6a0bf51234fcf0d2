// Stands in for the JSON POST command until its HTTP client is built: the command is
// registered and reachable by name, takes its arguments, and answers that posting is not
// supported yet. Nothing is sent.
#include "bridge/http_post_json.h"

namespace zamlora::bridge {

void http_post_json(std::string /*url*/, std::string /*body*/,
                    std::function<void(CommandAnswer)> reply) {
  reply(CommandAnswer::failure("HTTP request failed: posting JSON is not supported yet"));
}

}  // namespace zamlora::bridge
