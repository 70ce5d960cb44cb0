#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/DesktopBackend.h"

namespace quibblo::platform {

// What a program asks of the session's desktop.
struct DesktopRequest {
    DesktopBackend backend = DesktopBackend::Automatic;
    // Whether the program sends input. A desktop that asks the user's
    // consent (Wayland's portal) asks for the pointer and keyboard only then.
    bool input = true;
    // What such a desktop keeps between starts so as not to ask again: the
    // token the last start left (empty: none), and where the next one goes
    // (called on a thread of the desktop's own).
    std::string restoreToken;
    std::function<void(const std::string&)> keepRestoreToken;
};

// The desktop of the session the program runs in, through the backend the
// request names (or the one the session runs on). Null, with a sentence a
// user can act on in error, when there is none to reach. (Not named
// OpenDesktop: <windows.h> makes that name a macro.)
std::unique_ptr<Desktop> OpenSystemDesktop(const DesktopRequest& request, std::string& error);

}  // namespace quibblo::platform
