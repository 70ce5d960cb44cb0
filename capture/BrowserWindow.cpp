#include "capture/BrowserWindow.h"

#include <algorithm>

#include "capture/GameWindowFilter.h"
#include "capture/GameWindowQueries.h"

namespace quibblo {

bool IsBrowserWindow(const platform::Desktop& desktop, platform::WindowHandle window) {
    const std::optional<platform::WindowInfo> info = desktop.Window(window);
    if (!info) {
        return false;
    }
    std::string_view className = info->className;
    className = className.substr(0, std::min(className.size(), kClassNameLimit));
    for (std::string_view fragment : kBrowserClassFragments) {
        if (className.find(fragment) != std::string_view::npos) {
            return true;
        }
    }
    return className.find(kAppFrameClass) != std::string_view::npos &&
           FindChildWindowByTitle(desktop, window, kEdgeChildTitle, false) != platform::kNoWindow;
}

}  // namespace quibblo
