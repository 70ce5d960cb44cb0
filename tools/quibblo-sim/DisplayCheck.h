#pragma once

#include <optional>
#include <string>

namespace quibblo::simapp {

// Opens and closes a connection to the X display named by DISPLAY. The game
// window must be an X11 window (the assistant only sees those), and the
// toolkit aborts with a trap when it has no display, so the check runs
// before the toolkit starts. Returns nothing when the display answers, else
// the one line to print.
std::optional<std::string> MissingDisplayProblem();

}  // namespace quibblo::simapp
