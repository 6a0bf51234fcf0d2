// TEMPORARY stand-in for the command dispatcher until the host-command library lands: it
// answers show_window and leaves every other name to the not-found answer. Remove with the
// CMake block that adds it.
#include "bridge/dispatcher.h"

namespace zamlora::bridge {

bool invoke_handler(CommandRequest request) {
  if (request.name != "show_window") return false;
  const auto failure = request.window.show ? request.window.show() : std::nullopt;
  request.reply(failure ? CommandAnswer::failure(*failure) : CommandAnswer::success("null"));
  return true;
}

}  // namespace zamlora::bridge
