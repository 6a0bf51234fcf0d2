// The JSON POST command as the dispatcher calls it. It answers through `reply`, so that the
// transfer can run on a thread of its own instead of holding a file-command worker.
#pragma once

#include <functional>
#include <string>

#include "commands/command.h"
#include "net/post_client.h"

namespace zamlora::net {

using commands::CommandAnswer;

// The result text for an answer with this status and decoded body:
// {"data":…,"ok":…,"status":…}, compact, keys in that order.
std::string post_result_json(long status, std::string data);

// Posts `body` as JSON; a connection, an answer or a body beyond `limits` fails the call.
void http_post_json(std::string url, std::string body, std::function<void(CommandAnswer)> reply,
                    HttpLimits limits = {});

}  // namespace zamlora::net
