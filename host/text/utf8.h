// UTF-8 well-formedness and lossy repair, shared by the host commands and the cache.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zamlora::text {

// Length of the well-formed sequence at the start of `bytes` (not empty), or 0 when it is
// ill-formed; on 0, `bad` is the length of the maximal ill-formed subpart (at least 1).
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t& bad);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed
// subpart, as the Unicode standard recommends.
std::string to_utf8_lossy(std::string_view bytes);

}  // namespace zamlora::text
