// One environment variable set, or removed, for the life of the object; what was there before
// comes back when it is dropped.
#pragma once

#include <optional>
#include <string>

namespace zamlora::test {

class ScopedEnv {
 public:
  // nullopt removes the variable.
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zamlora::test
