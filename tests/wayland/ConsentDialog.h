#pragma once

#include <chrono>
#include <optional>

#include "platform/Geometry.h"
#include "platform/wayland/ScreenFrame.h"
#include "wayland/SessionUser.h"

namespace quibblo::testing {

// Where the GNOME portal's consent dialog ("Remote desktop" or "Screen
// share") shows its controls, found by their colours in the Adwaita style:
// the Share button (pale until a monitor is chosen, then blue), the grey
// Cancel button beside it, the first row of the monitor list, and, in the
// remote-desktop dialog, the "Allow remote interaction" switch below them.
struct ConsentDialog {
    platform::Point share;
    bool shareEnabled = false;
    platform::Point cancel;
    std::optional<platform::Point> monitor;
    std::optional<platform::Point> allowInput;
    // Whether that switch is on.
    bool inputAllowed = false;
};

// The dialog on the picture; nothing when none shows.
std::optional<ConsentDialog> FindConsentDialog(const platform::wayland::ScreenFrame& frame);

// Waits for the dialog and answers it as a user would: with share, picks
// the monitor (when none is picked), switches remote interaction on (when
// the dialog has the switch) and presses Share; otherwise presses Cancel. False when no dialog showed before the
// timeout.
bool AnswerConsentDialog(SessionUser& user, bool share, std::chrono::milliseconds timeout);

}  // namespace quibblo::testing
