// The text a host-drawn dialog shows: a page may ask with a prompt of any length, but the
// dialog must come up at once and fit on the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zamlora::shell {

inline constexpr std::size_t kDialogTextMaxCharacters = 2000;
inline constexpr std::size_t kDialogTextMaxLines = 30;

// The text up to the first of these bounds (characters, line breaks), cut at a character's
// boundary and then ended with "…"; shorter texts come back unchanged.
std::string bounded_dialog_text(std::string_view text,
                                std::size_t max_characters = kDialogTextMaxCharacters,
                                std::size_t max_lines = kDialogTextMaxLines);

}  // namespace zamlora::shell
