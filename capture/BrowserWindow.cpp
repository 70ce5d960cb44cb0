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
    className = className.substr(0, std::min(className.size(), kClassNameLimit));
    const auto holds = [className](std::string_view fragment) {
        return className.find(fragment) != std::string_view::npos;
    };
    if (std::any_of(kBrowserClassFragments.begin(), kBrowserClassFragments.end(), holds)) {
        return true;
    }
    const auto x11 = platform::BrowserClassFragments(platform::WindowSystem::X11);
    if (std::any_of(x11.begin(), x11.end(), holds)) {
        return true;
    }
    return className.find(kAppFrameClass) != std::string_view::npos &&
           FindChildWindowByTitle(desktop, window, kEdgeChildTitle, false) != platform::kNoWindow;
}

}  // namespace quibblo
