// Shared pieces of the command tests (dispatch/, files/, net/): calling the dispatcher and waiting
// for its answer, small file helpers, and running a test body as an unprivileged user. Temporary
// folders and environment overrides come from testing/.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "commands/command.h"

namespace zamlora::test {

// What came back from one call; `handled` false when the dispatcher refused the name.
struct CallResult {
  bool handled = false;
  std::optional<commands::CommandAnswer> answer;  // nullopt when none came within the time-out
  int answers = 0;  // answers seen by the time the first one was taken
};

// Calls the dispatcher and waits (up to 10 s) for the answer.
CallResult call(const std::string& name, const std::string& args_json,
                commands::WindowHandle window = {});

// The answer of a call that must succeed or fail; a failed expectation is recorded.
commands::CommandAnswer answer_of(const std::string& name, const std::string& args_json);

// The JSON text of an object of text arguments, e.g. args({{"path", p}}).
std::string args(std::initializer_list<std::pair<const char*, std::string>> pairs);

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);

// The string inside a successful answer's JSON text.
std::string answered_text(const commands::CommandAnswer& answer);

// Under root: runs the current test again in a child process as uid/gid 65534 through
// setpriv, records its outcome, and returns false (the caller returns). Skips when setpriv is
// missing. Not root: returns true and the caller runs its body.
bool run_here_unprivileged();

}  // namespace zamlora::test

// At the top of a test body that needs permission checks to apply.
#define RUN_UNPRIVILEGED()                                 \
  do {                                                     \
    if (!::zamlora::test::run_here_unprivileged()) return; \
  } while (false)
