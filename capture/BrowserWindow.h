#pragma once

#include "platform/Desktop.h"

namespace quibblo {

// True when the window is a web browser, which understands the keyboard
// shortcut that restores 100 % zoom. The browsers' class names are those of
// the desktop's own window system.
bool IsBrowserWindow(const platform::Desktop& desktop, platform::WindowHandle window);

}  // namespace quibblo
