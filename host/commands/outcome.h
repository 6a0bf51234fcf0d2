// A value or the one error text that reaches the page instead of it.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zamlora::commands {

struct ErrorText {
  std::string text;
};

template <typename T>
using Outcome = std::variant<T, ErrorText>;

// For operations that give nothing back on success; the cache's Status carries it too.
struct Done {};

}  // namespace zamlora::commands
