#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "capture/AnchorSearchArea.h"
#include "capture/GameScreenTable.h"
#include "capture/GameWindowFinder.h"
#include "capture/PixelBuffer.h"
#include "capture/WindowSnapshot.h"
#include "engine/InputPrimitives.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace quibblo {

class MoveExecutor;

// Knows which window shows the game and where inside it the game is drawn:
// the game anchor, the window point at which the small anchor picture is
// seen. Every fixed position of the game area is relative to it. The anchor
// is kept in the executor's placement, where move execution reads it; the
// window the search looked in is the search's own until the caller makes it
// the placement's gameWindow.
//
// The anchor search keeps its state between calls: it sweeps the window one
// region per call and, once the anchor is found, looks only in a small square
// around it. When a new game window turns up, the browser's zoom is reset
// once, after the window has been in front for a while.
//
// Thread use: the anchor search runs on whichever thread runs the move search
// and is serialised by an internal lock; the window, the pending zoom reset
// and the button picture are read by other threads without it.
class GameScreen {
public:
    // Looks at the executor's desktop, waits on its clock, clicks through its
    // input primitives and keeps the anchor in its placement. The executor
    // must outlive the GameScreen.
    explicit GameScreen(MoveExecutor& executor);
    virtual ~GameScreen() = default;

    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Chooses the game window and keeps it as Window(); false when there is none.
    bool FindGameWindow();
    // Looks for the game anchor in the current search area of the game
    // window; true when the anchor is set.
    bool LocateAnchor();
    // Looks near the anchor, in this cycle's window snapshot, for the dark
    // dialog button of the score screen; presses it when click is true.
    bool FindDialogButton(bool click);

    GameWindowFinder& Finder() { return finder_; }

    // A copy of the last picture of the whole game window that the anchor
    // search took (window coordinates); empty before the first.
    PlainImage LastWindowPicture();

    // The window the last search chose, kNoWindow until one is found; the
    // anchor belongs to this window.
    platform::WindowHandle Window() const { return window_.load(); }

    // A new game window was found and its zoom has not been reset yet.
    std::atomic<bool> zoomResetPending{false};

    // The picture of the button of the last screen that has one, for the
    // board view; showButtonImage asks the view to show it instead of the board.
    std::atomic<std::shared_ptr<const PixelBuffer>> buttonImage;
    std::atomic<bool> showButtonImage{false};
    // The screen the last read recognised.
    std::atomic<ScreenKind> lastScreen{ScreenKind::None};

    // Time a new game window must have been known before its zoom is reset.
    static constexpr std::uint32_t kZoomResetDelayMs = 3000;

private:
    bool LocateAnchorLocked();
    // Looks for a template in an area of the snapshot; hit = the match centre.
    bool SearchTemplate(int id, int tolerance, const InclusiveArea& area, platform::Point& hit);
    // An edge of the dark dialog button, confirmed by the colours around it.
    bool FindButtonEdge(const InclusiveArea& area, platform::Point& hit);
    // The dark area to the right of a button edge and its orange rim.
    bool ConfirmButtonEdge(platform::Point hit);
    void ResetZoomIfDue(platform::WindowHandle gameWindow);
    void SendZoomReset();
    void DropAnchor();

    platform::Desktop& desktop_;
    platform::Clock& clock_;
    InputPrimitives& input_;
    // The game anchor in window coordinates; (0, 0) while unset.
    std::atomic<platform::Point>& anchor_;
    GameWindowFinder finder_;
    std::atomic<platform::WindowHandle> window_{platform::kNoWindow};

    std::mutex searchMutex_;
    WindowSnapshot snapshot_;
    bool anchorLocked_ = false;
    int searchRegion_ = 0;
    platform::Point lastHit_;
    platform::Rect previousWindowRect_;
    platform::WindowHandle lastSeenWindow_ = platform::kNoWindow;
    bool windowChangeTimeSet_ = false;
    std::uint32_t windowChangeTime_ = 0;
};

}  // namespace quibblo
