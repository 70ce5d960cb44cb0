#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/Desktop.h"

namespace quibblo::platform::win32 {

// Window handles travel through the program as plain numbers.
HWND ToHwnd(WindowHandle handle);
WindowHandle FromHwnd(HWND window);

// The record of one window as the system reports it now; nothing when the
// handle names no window.
std::optional<WindowInfo> DescribeWindow(HWND window);

// Top-level windows in z-order, front-most first.
std::vector<WindowInfo> TopLevelWindowsFrontToBack();

// Every descendant of a window, depth first: a child, then its own children.
std::vector<WindowInfo> DescendantsOf(HWND window);

// The parent window; kNoWindow for a top-level window (whose parent is the
// desktop) and for an owned window.
WindowHandle ParentOf(HWND window);

}  // namespace quibblo::platform::win32
