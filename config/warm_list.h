// The files the host decompresses off its main thread before the page asks for them: the page,
// its module, sheet and vendor scripts, and the interpreter. The front-end build lists them
// (build/web-warm.txt); config/CMakeLists.txt links the list in.
#pragma once

#include <string>
#include <vector>

namespace zamlora::config {

std::vector<std::string> warm_paths();

}  // namespace zamlora::config
