// Page calls: a name that is not whole is refused, everything else goes to the dispatcher,
// which answers plugin calls and the host's commands alike.
#include "app/page_calls.h"

#include "dispatch/dispatcher.h"
#include "text/utf8.h"

namespace zamlora::app {

std::string not_found_text(const std::string& name) { return "command " + name + " not found"; }

namespace {

// No command has a NUL, a replaced lone surrogate or invalid UTF-8 in its name; such a name is
// refused whole rather than matched in part.
bool plausible_name(const std::string& name) {
  return name.find('\0') == std::string::npos && name.find("\xEF\xBF\xBD") == std::string::npos &&
         text::is_valid_utf8(name);
}

}  // namespace

void handle_page_call(commands::CommandRequest request) {
  const std::string name = request.name;
  const auto reply = request.reply;
  if (!plausible_name(name)) {
    reply(commands::CommandAnswer::failure(not_found_text(name)));
    return;
  }
  if (!dispatch::invoke_handler(std::move(request))) {
    reply(commands::CommandAnswer::failure(not_found_text(name)));
  }
}

}  // namespace zamlora::app
