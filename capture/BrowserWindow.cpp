/*
 * Decides from a window's class name whether it is a browser; a frame class that only hosts one
 * also needs a child window with the expected title.
 */
#include "capture/BrowserWindow.h"

#include <algorithm>

#include "capture/GameWindowFilter.h"
#include "capture/GameWindowQueries.h"
#include "platform/BrowserClasses.h"

namespace quibblo {

bool IsBrowserWindow(const platform::Desktop& desktop, platform::WindowHandle window) {
    const std::optional<platform::WindowInfo> info = desktop.Window(window);
    if (!info) {
        return false;
    }
    std::string_view className = info->className;
    // Fragments are sought only within the first kClassNameLimit characters; the view points into
    // info, which outlives it.
    className = className.substr(0, std::min(className.size(), kClassNameLimit));
    const auto holds = [className](std::string_view fragment) {
        return className.find(fragment) != std::string_view::npos;
    };
    const platform::BrowserClasses browsers = platform::BrowserClassesOf(desktop.System());
    if (std::any_of(browsers.classFragments.begin(), browsers.classFragments.end(), holds)) {
        return true;
    }
    // The emptiness test matters: an empty fragment is found in every string, so every class name
    // would pass as a host frame.
    return !browsers.hostFrameClass.empty() && holds(browsers.hostFrameClass) &&
           FindChildWindowByTitle(desktop, window, browsers.hostedChildTitle, false) != platform::kNoWindow;
}

}  // namespace quibblo
