#pragma once

#include <memory>
#include <string>

#include "platform/Desktop.h"

namespace quibblo::platform {

// The desktop of a Windows session (and of Wine), through the Win32 API.
//
// Windows are identified by their HWND. The top-level windows come in
// z-order from EnumWindows; outer rectangles are GetWindowRect's, frame and
// caption included. The primary screen is the primary monitor; normalised
// mouse coordinates run across it, as SendInput's do.
//
// The process is made aware of the display's scaling when the desktop is
// opened, so that every coordinate is a physical pixel.
//
// Thread safety: every call is a self-contained series of system calls on
// handles of its own, so the worker and the user-interface thread may share
// one instance.
class Win32Desktop final : public Desktop {
public:
    WindowSystem System() const override { return WindowSystem::Windows; }
    std::vector<WindowInfo> TopLevelWindows() const override;
    std::optional<WindowInfo> Window(WindowHandle window) const override;
    bool IsWindow(WindowHandle window) const override;
    WindowHandle Parent(WindowHandle window) const override;
    std::vector<WindowInfo> Descendants(WindowHandle window) const override;
    WindowHandle DesktopWindow() const override;
    WindowHandle ForegroundWindow() const override;
    // Restores a minimised window first. The system may refuse to hand the
    // foreground to a process the user is not working in.
    bool BringToForeground(WindowHandle window) override;
    WindowHandle WindowAtPoint(Point screenPoint) const override;

    bool CaptureScreen(const Rect& rect, ScreenPixels& out) override;
    int DisplayDepth() const override;
    Size PrimaryScreenSize() const override;
    // The system's name and version, the screen's colour depth and its
    // logical dots per inch (96 at 100 % display scaling).
    DisplayDescription Describe() const override;

    void SendMouseInput(const MouseInput& input) override;
    void SendKeyInput(const KeyInput& input) override;
    bool IsKeyDown(int virtualKey) const override;
    bool ButtonsSwapped() const override;
    Point CursorPosition() const override;
};

// The session's desktop; null with a reason in error when the process has
// no interactive desktop to work on (a service, a locked workstation).
std::unique_ptr<Win32Desktop> OpenWin32Desktop(std::string& error);

}  // namespace quibblo::platform
