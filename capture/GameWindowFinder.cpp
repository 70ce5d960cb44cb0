/*
 * Finds the game's window, first by the pin and then among the filtered candidates, front to back.
 * The first candidate that is neither the main window nor the desktop decides the result, as the
 * loop returns on it either way. A pin is set only after a hit test at the anchor, so a call with
 * an unknown anchor leaves it unchanged.
 */
#include "capture/GameWindowFinder.h"

#include <vector>

#include "capture/GameWindowFilter.h"
#include "capture/GameWindowQueries.h"
#include "platform/WindowTree.h"

namespace quibblo {

namespace {

bool IsSet(platform::Point anchor) { return anchor.x != 0 || anchor.y != 0; }

}  // namespace

bool GameWindowFinder::PinnedWindowUsable(platform::WindowHandle pinned) const {
    if (pinned == platform::kNoWindow || pinned == desktop_.DesktopWindow() || !desktop_.IsWindow(pinned)) {
        return false;
    }
    const std::optional<platform::WindowInfo> info = desktop_.Window(pinned);
    return info && info->visible && !info->minimised;
}

bool GameWindowFinder::ShowsAnchor(platform::WindowHandle candidate, platform::Point anchor) const {
    const platform::Point screenPoint = WindowPointToScreen(desktop_, candidate, anchor.x, anchor.y);
    // The point may hit a child window, hence the comparison by ancestor; a candidate covered
    // there by another window fails.
    return platform::TopLevelAncestor(desktop_, desktop_.WindowAtPoint(screenPoint)) == candidate;
}

platform::WindowHandle GameWindowFinder::Find(platform::Point anchor) {
    const platform::WindowHandle pinned = pinnedWindow_.load();
    if (PinnedWindowUsable(pinned)) {
        return pinned;
    }

    std::vector<platform::WindowHandle> candidates;
    EnumerateCandidates(desktop_, candidates);
    const platform::WindowHandle desktopWindow = desktop_.DesktopWindow();
    const platform::WindowHandle mainWindow = mainWindow_.load();
    for (platform::WindowHandle candidate : candidates) {
        if (candidate == mainWindow || candidate == desktopWindow) {
            continue;
        }
        if (!IsSet(anchor)) {
            return candidate;
        }
        if (pinnedWindow_.load() == platform::kNoWindow && ShowsAnchor(candidate, anchor)) {
            pinnedWindow_.store(candidate);
        }
        // An outdated pin costs one call: if A is pinned but closed and B is in front, this clears
        // the pin and fails, and the next call can pin B.
        if (pinnedWindow_.load() != candidate) {
            pinnedWindow_.store(platform::kNoWindow);
            return platform::kNoWindow;
        }
        return candidate;
    }
    return platform::kNoWindow;
}

}  // namespace quibblo
