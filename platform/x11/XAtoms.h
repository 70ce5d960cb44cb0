#pragma once

#include <X11/Xlib.h>

namespace quibblo::platform::x11 {

// The window-manager and property atoms the desktop reads, interned once per
// connection in a single round trip.
struct XAtoms {
    Atom utf8String = None;
    Atom wmState = None;
    Atom netSupportingWmCheck = None;
    Atom netClientListStacking = None;
    Atom netActiveWindow = None;
    Atom netWmName = None;
    Atom netWmState = None;
    Atom netWmStateHidden = None;
    Atom netWmWindowType = None;
    Atom netWmWindowTypeDesktop = None;
    Atom netWmWindowTypeDock = None;
    Atom netFrameExtents = None;

    static XAtoms Intern(Display* display);
};

}  // namespace quibblo::platform::x11
