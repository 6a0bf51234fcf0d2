// The start's time line for the start-up benchmark: with --trace-start the host prints one
// line "zamlora-trace <name> <wall-clock ms> [detail]" to its standard output for each step
// of the start, the page's own steps among them. Silent otherwise.
#pragma once

#include <string_view>

namespace zamlora::shell {

// Set once, before the first mark.
void enable_start_trace();
bool start_trace_enabled();
void start_mark(std::string_view name, std::string_view detail = {});
// A mark the page made: "<name> <ms> [detail]".
void start_mark_line(std::string_view text);

// Run in the page's top frame under --trace-start: posts the page's steps, as
// "<name> <ms> [detail]", to the message handler kStartTraceChannel, and presses Run as soon
// as the editor accepts typing (then a few more times).
extern const char* const kStartTraceScript;
inline constexpr const char* kStartTraceChannel = "zamloraTrace";

}  // namespace zamlora::shell
