#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "capture/AnchorSearchArea.h"
#include "capture/GameScreenTable.h"
#include "capture/GameWindowFinder.h"
#include "capture/PixelBuffer.h"
#include "capture/PixelRows.h"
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
// region per call, capturing the whole window, and, once the anchor is found,
// looks only in a small square around it. While the anchor is locked it
// captures only the game area the board read needs (GameAreaRect) and reads
// the square and the dialog-button area from that capture, so that one
// capture serves the whole cycle; an area the capture does not hold as the
// window picture would (it leaves the window, or the capture failed) is read
// from a fresh picture of the whole window instead. When a new game window turns up, the browser's zoom is reset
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
    // Looks near the anchor, in this cycle's picture of the game, for the
    // dark dialog button of the score screen; presses it when click is true.
    bool FindDialogButton(bool click);

    // The game-area capture the locked anchor search took this cycle, when it
    // was taken of exactly rect (screen coordinates, right and bottom
    // excluded) and has not been handed out yet; depth = the display's colour
    // depth. Null otherwise: a repeated read captures anew.
    std::shared_ptr<const PixelBuffer> TakeGameAreaCapture(const platform::Rect& rect, int& depth);

    GameWindowFinder& Finder() { return finder_; }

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
    // The anchor or a confirmed button edge in area; hit = its centre.
    bool SearchAnchor(const InclusiveArea& area, platform::Point& hit);
    // Captures the game area for the anchor locked at lastHit_; false, with
    // no capture kept, when it cannot be read or is paletted.
    bool CaptureGameArea(const platform::Rect& outer);
    // Runs search on this cycle's game-area capture when there is one; when
    // there is none, or search needed an area the capture does not hold,
    // runs it on the window snapshot, captured anew when takeSnapshot is set
    // or the capture fell short.
    template <typename Search>
    bool SearchCaptureOrSnapshot(platform::WindowHandle gameWindow, bool takeSnapshot, Search search);
    // An inclusive window area inside this cycle's game-area capture, while
    // a search reads the capture; nothing (and the search falls short) when
    // the capture does not hold it as the window snapshot would.
    std::optional<PixelRows> AreaInCapture(const InclusiveArea& area);
    // Looks for a template in an area of the picture; hit = the match centre.
    bool SearchTemplate(int id, int tolerance, const InclusiveArea& area, platform::Point& hit);
    // The pixels of an area of the picture within tolerance of colour.
    int CountColour(ColourValue colour, const InclusiveArea& area, int tolerance);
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
    // This cycle's game-area capture: the rectangle asked for, the window
    // point of its top-left pixel, the display depth, and whether the board
    // read has taken it.
    std::shared_ptr<const PixelBuffer> areaCapture_;
    platform::Rect areaCaptureRect_;
    platform::Point areaCaptureOrigin_;
    int areaCaptureDepth_ = 0;
    bool areaCaptureTaken_ = false;
    // The outer size of the window the capture belongs to; its snapshot
    // spans columns 0..width and rows 0..height.
    platform::Size capturedWindowSize_;
    // Set while a search reads the capture, and when it needed an area the
    // capture does not hold.
    bool readingCapture_ = false;
    bool captureFellShort_ = false;
    platform::Rect previousWindowRect_;
    platform::WindowHandle lastSeenWindow_ = platform::kNoWindow;
    bool windowChangeTimeSet_ = false;
    std::uint32_t windowChangeTime_ = 0;
};

}  // namespace quibblo
