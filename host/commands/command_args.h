// Takes a command's named arguments out of the call's JSON object, and words the bridge's
// text for an argument that cannot be taken.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/outcome.h"

namespace zamlora::commands {

class CommandArgs {
 public:
  // Reads the argument text of one call. An empty text counts as no arguments; text that is
  // not readable JSON (for instance a lone surrogate) or not an object fails, naming the command.
  static Outcome<CommandArgs> parse(std::string_view command, std::string_view args_json);

  // The text under `key`, looked up exactly as spelled; absent or not a JSON string fails,
  // naming the argument and the command.
  [[nodiscard]] Outcome<std::string> text(std::string_view key) const;

 private:
  CommandArgs(std::string_view command, nlohmann::json object)
      : command_(command), object_(std::move(object)) {}

  std::string command_;
  nlohmann::json object_;
};

// The bridge's text for an argument that could not be supplied.
std::string invalid_argument_text(std::string_view command, std::string_view key,
                                  std::string_view cause);

}  // namespace zamlora::commands
