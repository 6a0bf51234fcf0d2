// UTF-8 well-formedness and lossy repair, shared by the host commands and the cache.
#pragma once

#include <string>
#include <string_view>

namespace zamlora::text {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed
// subpart, as the Unicode standard recommends.
std::string to_utf8_lossy(std::string_view bytes);

}  // namespace zamlora::text
