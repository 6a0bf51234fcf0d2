// The JSON POST command as the dispatcher calls it. It answers through `reply`, so that the
// transfer can run on a thread of its own instead of holding a file-command worker.
#pragma once

#include <functional>
#include <string>

#include "bridge/command_request.h"

namespace zamlora::bridge {

void http_post_json(std::string url, std::string body, std::function<void(CommandAnswer)> reply);

}  // namespace zamlora::bridge
