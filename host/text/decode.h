// Decoding a received body to UTF-8: a byte-order mark first, then the encoding its
// Content-Type names, else UTF-8. Malformed bytes become U+FFFD; decoding never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace zamlora::text {

// The encoding a Content-Type header value names: its media type's charset parameter looked
// up as a label. UTF-8 when the header is absent, holds a byte other than tab or 0x20-0x7E,
// does not parse as a media type, has no charset, or names an unknown label.
Encoding encoding_of_content_type(std::optional<std::string_view> content_type);

// The bytes as UTF-8 text. A byte-order mark (EF BB BF, FF FE, FE FF) decides the encoding and
// is dropped; otherwise `fallback` is used.
std::string decode_with_bom_sniffing(std::string_view bytes, Encoding fallback);

// The body of an answer as UTF-8 text, given its Content-Type header value if it had one.
std::string decode_body(std::string_view bytes, std::optional<std::string_view> content_type);

// The bytes decoded in exactly this encoding, with no byte-order mark check.
std::string decode_without_bom(std::string_view bytes, Encoding encoding);

}  // namespace zamlora::text
