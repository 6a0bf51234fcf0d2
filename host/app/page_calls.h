// Every call of the page goes here: the dispatcher answers plugin operations and the host's
// commands, and a name it does not know is rejected with a text that names it.
#pragma once

#include <string>

#include "commands/command.h"

namespace zamlora::app {

std::string not_found_text(const std::string& name);

void handle_page_call(commands::CommandRequest request);

}  // namespace zamlora::app
