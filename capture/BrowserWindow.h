#pragma once

#include <array>
#include <string_view>

#include "platform/Desktop.h"

namespace quibblo {

// Windows class names of browser windows, tested as case-sensitive
// substrings of a window's class name; the other window systems' browser
// classes come from the platform layer and are tested the same way.
inline constexpr std::array<std::string_view, 3> kBrowserClassFragments = {
    "IEFrame",
    "Chrome_WidgetWin_1",
    "MozillaWindowClass",
};

// A store-app frame is a browser only when it hosts an Edge window.
inline constexpr std::string_view kAppFrameClass = "ApplicationFrameWindow";
inline constexpr std::string_view kEdgeChildTitle = "Microsoft Edge";

// True when the window is a web browser, which understands the keyboard
// shortcut that restores 100 % zoom.
bool IsBrowserWindow(const platform::Desktop& desktop, platform::WindowHandle window);

}  // namespace quibblo
