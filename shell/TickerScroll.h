#pragma once

#include <cstddef>
#include <string>

namespace quibblo {

// Where the ticker line stands: the index of its first character shown.
// It carries over when the line changes and wraps round by itself. Lines
// are wide strings so that one step is one character, whatever its encoding.
struct TickerScroll {
    std::size_t position = 0;

    // The text to draw now, given the whole line and how many of its
    // characters fit the strip, and the step to the next paint. A line that
    // fits is shown unmoved. A longer one is shown from the current
    // position, followed by " ... " and the line again when its rest is
    // shorter than the strip, and moves on by one character per call,
    // starting over after the whole line has passed.
    std::wstring Step(const std::wstring& line, std::size_t charactersThatFit);
};

}  // namespace quibblo
