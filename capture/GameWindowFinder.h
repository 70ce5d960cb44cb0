#pragma once

#include <atomic>

#include "platform/Desktop.h"

namespace quibblo {

// Chooses the game's window among the desktop's top-level windows and keeps
// the window in which the game was last seen (the pinned window), so that it
// is found again without looking at the other windows.
//
// The handles are read and written from the worker and the user-interface
// thread, so each is an atomic value; a reader sees the old or the new one.
class GameWindowFinder {
public:
    explicit GameWindowFinder(const platform::Desktop& desktop) : desktop_(desktop) {}
    virtual ~GameWindowFinder() = default;

    GameWindowFinder(const GameWindowFinder&) = delete;
    GameWindowFinder& operator=(const GameWindowFinder&) = delete;

    // The game window, or kNoWindow. anchor is the game anchor in window
    // coordinates, (0, 0) while unknown. With the anchor known, the window is
    // pinned once the anchor point is seen to belong to it; a front-most
    // candidate that does not show the game there drops the pin and fails.
    platform::WindowHandle Find(platform::Point anchor);

    // The assistant's own main window, which is never the game.
    void SetMainWindow(platform::WindowHandle window) { mainWindow_.store(window); }
    platform::WindowHandle MainWindow() const { return mainWindow_.load(); }

    platform::WindowHandle PinnedWindow() const { return pinnedWindow_.load(); }

private:
    bool PinnedWindowUsable(platform::WindowHandle pinned) const;
    bool ShowsAnchor(platform::WindowHandle candidate, platform::Point anchor) const;

    const platform::Desktop& desktop_;
    std::atomic<platform::WindowHandle> pinnedWindow_{platform::kNoWindow};
    std::atomic<platform::WindowHandle> mainWindow_{platform::kNoWindow};
};

}  // namespace quibblo
