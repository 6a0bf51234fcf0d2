// The one failure value of the cache: an outermost message and the failure beneath it.
// A command answers with the outermost message alone.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "commands/outcome.h"

namespace zamlora::cache {

class Failure {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}

  // A new failure whose cause is this one.
  [[nodiscard]] Failure wrap(std::string message) const {
    Failure outer(std::move(message));
    outer.cause_ = std::make_shared<const Failure>(*this);
    return outer;
  }

  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] const Failure* cause() const { return cause_.get(); }

 private:
  std::string message_;
  std::shared_ptr<const Failure> cause_;
};

// A value or the failure that prevented it.
template <typename T>
class Result {
 public:
  // Implicit, so that a function returning a Result returns its value or its failure as it is.
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  [[nodiscard]] T& value() { return std::get<T>(state_); }
  [[nodiscard]] const T& value() const { return std::get<T>(state_); }
  [[nodiscard]] const Failure& failure() const { return std::get<Failure>(state_); }

 private:
  std::variant<T, Failure> state_;
};

// For operations that give nothing back on success: the commands' own Done.
using commands::Done;
using Status = Result<Done>;
inline Status success() { return Done{}; }

}  // namespace zamlora::cache
