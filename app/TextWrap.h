#pragma once

#include <cstddef>
#include <string>

namespace quibblo {

// The text broken into lines of at most `width` characters for a message
// box that does not wrap: at blanks, and inside a longer word (a path) after
// its slashes; a word with no place to break stays whole. Line breaks
// already in the text stay.
std::string WrapText(const std::string& text, std::size_t width);

}  // namespace quibblo
