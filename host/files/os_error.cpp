// Formats errno values as "<strerror text> (os error N)".
#include "files/os_error.h"

#include <array>
#include <cstring>

namespace zamlora::files {

std::string os_error_text(int error_number) {
  std::array<char, 256> buffer{};
  // The GNU strerror_r may return a static text instead of filling the buffer.
  std::string message = strerror_r(error_number, buffer.data(), buffer.size());
  while (!message.empty() && (message.back() == ' ' || message.back() == '\t' ||
                              message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message + " (os error " + std::to_string(error_number) + ")";
}

}  // namespace zamlora::files
