#pragma once

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::test {

// A desktop and a clock for boards whose tests send no input and never wait;
// shared by all such boards of the test program.
inline platform::VirtualClock& QuietClock() {
    static platform::VirtualClock clock;
    return clock;
}

inline platform::FakeDesktop& QuietDesktop() {
    static platform::FakeDesktop desktop(QuietClock());
    return desktop;
}

}  // namespace quibblo::test
