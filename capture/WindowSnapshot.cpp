/*
 * Fills a window snapshot from the screen, reading the desktop at the window's outer rectangle so
 * that pixel (0, 0) is the window's corner.
 */
#include "capture/WindowSnapshot.h"

#include "capture/ImageCapture.h"

namespace quibblo {

bool TakeWindowSnapshot(platform::Desktop& desktop, WindowSnapshot& snapshot, platform::WindowHandle window) {
    // Emptied first, so that the early return leaves no stale picture.
    snapshot.Replace({});
    const auto info = desktop.Window(window);
    if (!info) {
        return false;
    }
    const platform::Rect& outer = info->outer;
    snapshot.Replace(
        GetArea(desktop, snapshot, desktop.DesktopWindow(), outer.left, outer.top, outer.right, outer.bottom));
    return !snapshot.Image().Empty();
}

}  // namespace quibblo
