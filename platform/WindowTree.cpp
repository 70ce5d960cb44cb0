#include "platform/WindowTree.h"

namespace quibblo::platform {

WindowHandle TopLevelAncestor(const Desktop& desktop, WindowHandle window) {
    if (window == kNoWindow) {
        return kNoWindow;
    }
    const WindowHandle desktopWindow = desktop.DesktopWindow();
    // A parent chain that loops back (a broken window tree) must not hang the
    // search; no real tree is deeper than this.
    constexpr int kMaxDepth = 256;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const WindowHandle parent = desktop.Parent(window);
        if (parent == kNoWindow || parent == desktopWindow) {
            break;
        }
        window = parent;
    }
    return window;
}

}  // namespace quibblo::platform
