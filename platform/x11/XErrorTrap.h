#pragma once

#include <X11/Xlib.h>

namespace quibblo::platform::x11 {

// Catches the protocol errors that one display raises on this thread while
// the trap exists, so that a request about a window that another program has
// just destroyed is an ordinary failure instead of the default handler's
// process exit.
//
// The process-wide Xlib error handler is (re)installed by every trap; errors
// of other displays, or of this display on a thread without a trap, go on to
// whichever handler was installed before ours (a toolkit's, or Xlib's own).
// Traps of different displays may nest on one thread.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Errors caught since the trap was made or last cleared. Requests that
    // wait for a reply have had their error delivered when they return;
    // requests without one need SyncAndCheck.
    int ErrorCount() const { return errorCount_; }
    // Waits until the server has processed every request sent so far and
    // tells whether any error was caught; then clears the count.
    bool SyncAndCheck();
    void Clear() { errorCount_ = 0; }

private:
    static int Handle(Display* display, XErrorEvent* event);

    Display* display_;
    XErrorTrap* outer_;
    int errorCount_ = 0;
};

}  // namespace quibblo::platform::x11
