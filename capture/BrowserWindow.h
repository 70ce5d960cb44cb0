#pragma once

#include <array>
#include <string_view>

#include "platform/Desktop.h"

namespace quibblo {

// Class names of browser windows (Windows class names, and the X11 class
// names of Chromium, Chrome, Firefox and Edge), tested as case-sensitive
// substrings of a window's class name.
inline constexpr std::array<std::string_view, 11> kBrowserClassFragments = {
    "IEFrame",  "Chrome_WidgetWin_1", "MozillaWindowClass", "Chromium",       "chromium",       "Google-chrome",
    "google-chrome", "firefox",       "Firefox",            "Microsoft-edge", "microsoft-edge",
};

// A store-app frame is a browser only when it hosts an Edge window.
inline constexpr std::string_view kAppFrameClass = "ApplicationFrameWindow";
inline constexpr std::string_view kEdgeChildTitle = "Microsoft Edge";

// True when the window is a web browser, which understands the keyboard
// shortcut that restores 100 % zoom.
bool IsBrowserWindow(const platform::Desktop& desktop, platform::WindowHandle window);

}  // namespace quibblo
