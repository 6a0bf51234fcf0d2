// The addresses the cache requests: the base address joined with a path, percent-encoded and
// parsed, and held to the base address's server.
#pragma once

#include <string>
#include <string_view>

#include "cache/failure.h"

namespace zamlora::cache {

// `base` followed directly by `suffix`, with the suffix percent-encoded as the WHATWG URL
// Standard encodes a path, query and fragment (C0 controls, tab, CR and LF included, are
// encoded rather than dropped), then parsed. Fails when the text does not parse, or when the
// result's scheme, host or port differ from the base's or it carries user information, so a
// suffix can only name a resource on the base's own server.
Result<std::string> join_request_address(std::string_view base, std::string_view suffix);

// The percent-encoding step alone.
std::string percent_encode_suffix(std::string_view suffix);

}  // namespace zamlora::cache
