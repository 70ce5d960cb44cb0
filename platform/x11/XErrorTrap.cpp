#include "platform/x11/XErrorTrap.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace quibblo::platform::x11 {
namespace {

thread_local XErrorTrap* activeTrap = nullptr;
// Set while an error is passed on, so that a handler which itself passes
// errors on to the one it replaced (ours) cannot loop back for ever.
thread_local bool passingOn = false;

std::mutex installMutex;
std::atomic<XErrorHandler> handlerBeforeOurs{nullptr};

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display), outer_(activeTrap) {
    {
        std::lock_guard lock(installMutex);
        // Another library may have replaced the handler since the last trap;
        // take it back and remember theirs for the errors that are not ours.
        const XErrorHandler previous = XSetErrorHandler(&XErrorTrap::Handle);
        if (previous != &XErrorTrap::Handle) {
            handlerBeforeOurs.store(previous);
        }
    }
    activeTrap = this;
}

XErrorTrap::~XErrorTrap() {
    // Errors of requests still in flight must reach this trap, not a handler
    // that might end the process. When the server has answered the last
    // request sent, every earlier one has been processed and nothing is in
    // flight.
    if (LastKnownRequestProcessed(display_) + 1 != NextRequest(display_)) {
        XSync(display_, False);
    }
    activeTrap = outer_;
}

bool XErrorTrap::SyncAndCheck() {
    XSync(display_, False);
    const bool failed = errorCount_ > 0;
    errorCount_ = 0;
    return failed;
}

int XErrorTrap::Handle(Display* display, XErrorEvent* event) {
    for (XErrorTrap* trap = activeTrap; trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display) {
            ++trap->errorCount_;
            return 0;
        }
    }
    const XErrorHandler next = handlerBeforeOurs.load();
    if (next != nullptr && !passingOn) {
        passingOn = true;
        const int result = next(display, event);
        passingOn = false;
        return result;
    }
    std::fprintf(stderr, "X protocol error %d (request %d.%d) ignored\n", event->error_code, event->request_code,
                 event->minor_code);
    return 0;
}

}  // namespace quibblo::platform::x11
