// Argument extraction with the bridge's own failure texts.
#include "commands/command_args.h"

#include <algorithm>
#include <cctype>

namespace zamlora::commands {

namespace {

// Argument text becomes a JSON object once in parse, and text() then takes single strings out of
// it. The constructor is private, so an instance holds an object, never an array or scalar.
// Failures come back as ErrorText values that name the command.
std::string invalid_arguments_text(std::string_view command, std::string_view cause) {
  return "invalid arguments for command `" + std::string(command) + "`: " + std::string(cause);
}

}  // namespace

std::string invalid_argument_text(std::string_view command, std::string_view key,
                                  std::string_view cause) {
  return "invalid argument `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + std::string(cause);
}

Outcome<CommandArgs> CommandArgs::parse(std::string_view command, std::string_view args_json) {
  // all_of is true for an empty range, so "" and "  " both become an empty object.
  const bool blank = std::all_of(args_json.begin(), args_json.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  });
  if (blank) return CommandArgs(command, nlohmann::json::object());

  nlohmann::json parsed = nlohmann::json::parse(args_json, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error shows only as a discarded value. It is tested first
  // because such a value is not an object either and would get the wrong message.
  if (parsed.is_discarded()) {
    return ErrorText{invalid_arguments_text(command, "the argument text is not readable JSON")};
  }
  if (!parsed.is_object()) {
    return ErrorText{invalid_arguments_text(
        command,
        std::string("expected an object of named arguments, found ") + parsed.type_name())};
  }
  return CommandArgs(command, std::move(parsed));
}

Outcome<std::string> CommandArgs::text(std::string_view key) const {
  const auto found = object_.find(key);
  if (found == object_.end()) {
    return ErrorText{invalid_argument_text(command_, key, "missing required key")};
  }
  // A key holding null is present but no string: "expected a string, found null".
  if (!found->is_string()) {
    return ErrorText{invalid_argument_text(
        command_, key, std::string("expected a string, found ") + found->type_name())};
  }
  return found->get<std::string>();
}

}  // namespace zamlora::commands
