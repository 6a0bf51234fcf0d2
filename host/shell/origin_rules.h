// Which addresses the main view may show, and which it hands to the system instead. Pure
// text rules, so that they are tested without a display.
#pragma once

#include <string_view>

namespace zamlora::shell {

// The application's own content: its origin, a blob of it, or an empty frame document.
bool is_app_content(std::string_view uri);

// A page of the application's origin itself: what the top frame must show for the host to answer
// its calls (not a blob, not an empty frame document).
bool is_app_page(std::string_view uri);

// A link the system's default handler may open: http, https, mailto or tel.
bool is_external_link(std::string_view uri);

}  // namespace zamlora::shell
