/*
 * Returns the line from the current position and moves on by one, adding the line's beginning when
 * the rest is too short to fill the strip.
 */
#include "shell/TickerScroll.h"

namespace quibblo {

std::wstring TickerScroll::Step(const std::wstring& line, std::size_t charactersThatFit) {
    if (charactersThatFit >= line.size()) {
        return line;
    }
    // A new line may be shorter than the position kept from the last one, and substr would throw
    // past its end.
    if (position >= line.size()) {
        position = 0;
    }
    std::wstring shown = line.substr(position);
    // With "abcdefgh", room for 5 and position 6, the result is "gh ... abcdefgh"; the part that
    // does not fit is left to the drawing code.
    if (shown.size() < charactersThatFit) {
        shown += L" ... ";
        shown += line;
    }
    ++position;
    if (position == line.size()) {
        position = 0;
    }
    return shown;
}

}  // namespace quibblo
