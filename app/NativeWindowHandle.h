#pragma once

#include <wx/window.h>

#include "platform/Desktop.h"

namespace quibblo {

// The desktop's handle of a shown top-level window (its X11 window id under
// GTK, its HWND under Windows); kNoWindow when it cannot be had.
platform::WindowHandle NativeWindowHandle(const wxWindow& window);

}  // namespace quibblo
