#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/XAtoms.h"
#include "platform/x11/XErrorTrap.h"

namespace quibblo::platform::x11 {

// Answers questions about the window tree of one screen the way the rest of
// the program sees windows: a top-level window is a client window (the one a
// program created, never the window manager's frame around it), its outer
// rectangle includes the frame, and its parent is "none".
//
// Works with and without a window manager. Every query tolerates windows that
// vanish while it runs: the trap catches the protocol errors and the query
// reports the window as gone. Made per call; holds no state of its own.
class XWindowInspector {
public:
    XWindowInspector(Display* display, Window root, const XAtoms& atoms, XErrorTrap& trap)
        : display_(display), root_(root), atoms_(atoms), trap_(trap) {}

    // True while an EWMH window manager runs on the screen.
    bool WindowManagerRunning() const;

    // Client windows front-most first, without desktop, dock and
    // override-redirect windows.
    std::vector<Window> ClientsFrontToBack() const;

    // The record of any window; nothing when it is gone. With isTopLevel,
    // tells whether the window is a top-level window (or the root).
    std::optional<WindowInfo> Describe(Window window, bool* isTopLevel = nullptr) const;
    bool Exists(Window window) const;
    // Kept outside the client's frame: a client's parent is none.
    Window ParentOf(Window window) const;
    // Every window inside this one, depth first, front-most child first.
    std::vector<WindowInfo> DescendantsOf(Window window) const;

    Window Foreground() const;
    // Asks the window manager to activate the window's client (or, without
    // one, raises it and gives it the input focus). True when the request
    // was accepted.
    bool Activate(Window window) const;
    // The deepest window under a screen point: inside the top-most window
    // there, the client and then its innermost child; none where no window is.
    Window AtPoint(Point point) const;

private:
    bool IsTopLevel(Window window) const;
    bool HasWmState(Window window) const;
    bool IsIconic(Window window) const;
    bool IsDesktopOrDock(Window window) const;
    Window ParentInTree(Window window) const;
    std::vector<Window> ChildrenFrontToBack(Window window) const;
    Window FindClientInside(Window window, int depthLeft) const;
    Window TopLevelOf(Window window) const;
    std::optional<Rect> OuterRect(Window window, const XWindowAttributes& attributes, bool topLevel) const;
    void AppendDescendants(Window window, int depthLeft, std::vector<WindowInfo>& out) const;

    Display* display_;
    Window root_;
    const XAtoms& atoms_;
    XErrorTrap& trap_;
};

}  // namespace quibblo::platform::x11
