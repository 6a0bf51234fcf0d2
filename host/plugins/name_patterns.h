// Name patterns for the file dialogs' filters. GTK 3 matches patterns with case, so each
// letter becomes a bracket of both its cases: "py" gives "*.[pP][yY]".
#pragma once

#include <string>
#include <string_view>

namespace zamlora::plugins {

// The pattern for one extension given without its point; "*" (or an empty extension) lets
// every name through. Pattern characters in the extension stand for themselves.
std::string extension_pattern(std::string_view extension);

}  // namespace zamlora::plugins
