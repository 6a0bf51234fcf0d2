// Reading the header lines libcurl hands over one at a time, for both HTTP clients.
#pragma once

#include <optional>
#include <string_view>

namespace zamlora::net {

// The text without surrounding spaces and tabs, nor the line's CR LF.
std::string_view trim(std::string_view text);

// ASCII letters compared without case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

// The trimmed value of a "Name: value" line whose name is `name` (given in lower case, matched
// without case), or nothing for another line.
std::optional<std::string_view> header_value(std::string_view line, std::string_view name);

}  // namespace zamlora::net
