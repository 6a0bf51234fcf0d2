// The command dispatcher: matches a call's name against the host's commands and the plugin
// calls and runs it, at once on the calling thread or as a task on the worker pool.
#pragma once

#include "commands/command.h"

namespace zamlora::dispatch {

// True when the name is one of the host's commands or a plugin call: the request is then
// answered exactly once, by the dispatcher or by the task it started. False leaves the request
// unanswered, for the shell to reject with its not-found text.
bool invoke_handler(commands::CommandRequest request);

}  // namespace zamlora::dispatch
