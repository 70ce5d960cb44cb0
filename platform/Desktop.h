#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/BrowserClasses.h"
#include "platform/DisplayDescription.h"
#include "platform/Geometry.h"
#include "platform/Input.h"

namespace quibblo::platform {

// Opaque window identity; kNoWindow means "none".
using WindowHandle = std::uint64_t;
inline constexpr WindowHandle kNoWindow = 0;

// What the desktop reports about one window at the moment it is asked.
struct WindowInfo {
    WindowHandle handle = kNoWindow;
    bool visible = false;
    bool minimised = false;
    std::string title;
    std::string className;
    Rect outer;  // screen coordinates, frame and caption included
};

// Screen pixels: 32 bits per pixel in the order blue, green, red, unused;
// rows bottom-up (the first row in memory is the bottom row); a row is
// exactly 4 * width bytes.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// Whether the desktop may be seen and driven. A desktop that asks the user
// first (the desktop portal on Wayland) is Pending while the user is asked,
// Refused when the user said no, and Ended once the user or the system
// stopped the sharing; it reads no pixels and sends no input then.
enum class DesktopAccess { Granted, Pending, Refused, Ended };

// Every look at the desktop and every synthetic input goes through this
// interface, so the engine runs unchanged on a real desktop or a scripted one.
// Calls about a window that no longer exists fail quietly (empty results,
// false, kNoWindow); they never abort.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The window system the desktop is on; it decides, among others, the
    // class names of the web browsers' windows.
    virtual WindowSystem System() const = 0;
    // The display's maker, colour depth and dots per inch, for bug reports
    // and for drawing at the screen's scale.
    virtual DisplayDescription Describe() const = 0;
    // Always Granted where the session lets every program see the screen.
    virtual DesktopAccess Access() const { return DesktopAccess::Granted; }

    // Top-level windows, front-most first, unfiltered.
    virtual std::vector<WindowInfo> TopLevelWindows() const = 0;
    // The current record of one window, or nothing when it is gone.
    virtual std::optional<WindowInfo> Window(WindowHandle window) const = 0;
    virtual bool IsWindow(WindowHandle window) const = 0;
    // The parent window; kNoWindow for a top-level window.
    virtual WindowHandle Parent(WindowHandle window) const = 0;
    // Every descendant of a window, depth first.
    virtual std::vector<WindowInfo> Descendants(WindowHandle window) const = 0;
    // The desktop (root) window itself.
    virtual WindowHandle DesktopWindow() const = 0;
    virtual WindowHandle ForegroundWindow() const = 0;
    virtual bool BringToForeground(WindowHandle window) = 0;
    // The deepest window under a screen point.
    virtual WindowHandle WindowAtPoint(Point screenPoint) const = 0;

    // Copies the screen rectangle (right and bottom excluded, left and top
    // not negative, width and height positive) into out. Parts of the
    // rectangle off the screen read as black. False when nothing could be read.
    virtual bool CaptureScreen(const Rect& rect, ScreenPixels& out) = 0;
    // Bits per pixel of the display (planes times bits).
    virtual int DisplayDepth() const = 0;
    virtual Size PrimaryScreenSize() const = 0;

    virtual void SendMouseInput(const MouseInput& input) = 0;
    virtual void SendKeyInput(const KeyInput& input) = 0;
    // True while the key or button (a VirtualKey code) is down now.
    virtual bool IsKeyDown(int virtualKey) const = 0;
    // True when the user swapped the primary and secondary mouse buttons.
    virtual bool ButtonsSwapped() const = 0;
    virtual Point CursorPosition() const = 0;
};

}  // namespace quibblo::platform
