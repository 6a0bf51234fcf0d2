// The one form in which operating-system failures reach the page.
#pragma once

#include <string>

namespace zamlora::files {

// The system's message for the error number, trailing blanks removed, then " (os error N)".
std::string os_error_text(int error_number);

}  // namespace zamlora::files
