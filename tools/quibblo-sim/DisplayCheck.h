#pragma once

#include <optional>
#include <string>

namespace quibblo::simapp {

// Looks for a display the toolkit can open the game's window on, as the
// toolkit would (GDK_BACKEND may restrict it): a Wayland display
// (WAYLAND_DISPLAY), then an X display (DISPLAY). The toolkit aborts with a
// trap when it has no display, so the check runs before the toolkit starts.
// Returns nothing when a display answers, else the one line to print.
std::optional<std::string> MissingDisplayProblem();

}  // namespace quibblo::simapp
