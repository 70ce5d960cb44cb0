/*
 * Answers the desktop interface with direct Win32 calls and with the win32 helpers for windows,
 * capture and input, turning WindowHandle numbers into HWNDs and back at the border. Nothing is
 * kept between calls, so each answer is the system's at that moment. OpenWin32Desktop is the way
 * in: it sets the process's scaling awareness before the caller has an object to ask for
 * coordinates.
 */
#include "platform/win32/Win32Desktop.h"

#include <windows.h>

#include "platform/win32/InputInjector.h"
#include "platform/win32/ScreenCapture.h"
#include "platform/win32/SystemName.h"
#include "platform/win32/WindowInspector.h"

namespace quibblo::platform {

using win32::FromHwnd;
using win32::ToHwnd;

std::vector<WindowInfo> Win32Desktop::TopLevelWindows() const { return win32::TopLevelWindowsFrontToBack(); }

std::optional<WindowInfo> Win32Desktop::Window(WindowHandle window) const {
    return win32::DescribeWindow(ToHwnd(window));
}

bool Win32Desktop::IsWindow(WindowHandle window) const {
    // The leading :: reaches the system's function; without it the name would mean this method.
    return window != kNoWindow && ::IsWindow(ToHwnd(window)) != 0;
}

WindowHandle Win32Desktop::Parent(WindowHandle window) const { return win32::ParentOf(ToHwnd(window)); }

std::vector<WindowInfo> Win32Desktop::Descendants(WindowHandle window) const {
    return win32::DescendantsOf(ToHwnd(window));
}

WindowHandle Win32Desktop::DesktopWindow() const { return FromHwnd(GetDesktopWindow()); }

WindowHandle Win32Desktop::ForegroundWindow() const { return FromHwnd(GetForegroundWindow()); }

bool Win32Desktop::BringToForeground(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (window == kNoWindow || !::IsWindow(hwnd)) {
        return false;
    }
    // Activation alone would leave a minimised window as an icon.
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    }
    return SetForegroundWindow(hwnd) != 0;
}

WindowHandle Win32Desktop::WindowAtPoint(Point screenPoint) const {
    return FromHwnd(WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

bool Win32Desktop::CaptureScreen(const Rect& rect, ScreenPixels& out) { return win32::CaptureScreenRect(rect, out); }

int Win32Desktop::DisplayDepth() const { return win32::ScreenBitsPerPixel(); }

DisplayDescription Win32Desktop::Describe() const {
    return DisplayDescription{win32::SystemName(), win32::ScreenBitsPerPixel(), win32::ScreenDotsPerInch()};
}

Size Win32Desktop::PrimaryScreenSize() const {
    return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The screen size is read again for each event, so a change of resolution between two events is
// taken into account.
void Win32Desktop::SendMouseInput(const MouseInput& input) { win32::SendMouse(input, PrimaryScreenSize()); }

void Win32Desktop::SendKeyInput(const KeyInput& input) { win32::SendKey(input); }

bool Win32Desktop::IsKeyDown(int virtualKey) const {
    // Virtual-key codes run from 1 to 0xFE; other numbers count as not pressed and the system is
    // not asked.
    if (virtualKey <= 0 || virtualKey > 0xFE) {
        return false;
    }
    // The top bit says that the key is down now, the lowest that it was pressed since an earlier
    // query. Only the first counts: 0x8001 gives true, 0x0001 gives false.
    return (static_cast<unsigned short>(GetAsyncKeyState(virtualKey)) & 0x8000U) != 0;
}

bool Win32Desktop::ButtonsSwapped() const { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

Point Win32Desktop::CursorPosition() const {
    POINT point{};
    if (!GetCursorPos(&point)) {
        return Point{};
    }
    return Point{point.x, point.y};
}

std::unique_ptr<Win32Desktop> OpenWin32Desktop(std::string& error) {
    // The error text is written on this path alone; on success the caller's string stays as it
    // was.
    if (GetDesktopWindow() == nullptr || GetSystemMetrics(SM_CXSCREEN) <= 0) {
        error = "No desktop to work on: Quibblo needs an interactive Windows session.";
        return nullptr;
    }
    // Physical pixels everywhere: without this a scaled display would show
    // the process a smaller, stretched screen, and captures would be blurred.
    // A program whose manifest declares per-monitor awareness keeps that;
    // this makes any other at least aware of the main display's scaling.
    SetProcessDPIAware();
    return std::make_unique<Win32Desktop>();
}

}  // namespace quibblo::platform
