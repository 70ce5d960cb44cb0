#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"

namespace quibblo::testing {

// What a contract test asks of a desktop under test, besides the Desktop
// interface itself: windows to open and change the way a user or another
// program would. Each kind of desktop (in memory, X11) has one harness.
class DesktopHarness {
public:
    struct WindowSetup {
        std::string title;
        std::string className;
        platform::Rect client;                      // where the window goes on the screen
        std::uint8_t red = 0, green = 0, blue = 0;  // the content's colour
    };

    virtual ~DesktopHarness() = default;

    virtual platform::Desktop& desktop() = 0;
    // Opens the window in front of every other and returns it once shown.
    virtual platform::WindowHandle Open(const WindowSetup& setup) = 0;
    virtual void Close(platform::WindowHandle window) = 0;
    virtual void Minimise(platform::WindowHandle window) = 0;
    virtual void Raise(platform::WindowHandle window) = 0;
    // Where the window's content is on the screen now: a window manager may
    // have placed its frame, not its content, where the setup asked.
    virtual platform::Rect ContentArea(platform::WindowHandle window) = 0;
    // Waits (on a real desktop) until the condition holds; false on timeout.
    virtual bool Eventually(const std::function<bool()>& condition) = 0;
};

std::unique_ptr<DesktopHarness> MakeFakeHarness();
// A private X server with a window manager; one server serves every test
// of a process and ends with it.
std::unique_ptr<DesktopHarness> MakeX11Harness(std::string* error);

}  // namespace quibblo::testing
