// Turning command outcomes into the dispatcher's answers.
#pragma once

#include <nlohmann/json.hpp>
#include <variant>

#include "commands/command.h"
#include "commands/outcome.h"

namespace zamlora::commands {

inline CommandAnswer null_answer() { return CommandAnswer::success("null"); }

// The text moves into the JSON value, which is escaped once into the answer.
inline CommandAnswer text_answer(std::string text) {
  return CommandAnswer::success(nlohmann::json(std::move(text)).dump());
}

template <typename T>
CommandAnswer failure_answer(const Outcome<T>& outcome) {
  return CommandAnswer::failure(std::get<ErrorText>(outcome).text);
}

}  // namespace zamlora::commands
