/*
 * Each anchor search picks the game window, settles whether the previous anchor still holds, and
 * then looks for the anchor in a capture of the game area or in a snapshot of the window. The
 * search code is the same for both pictures: readingCapture_ tells SearchTemplate and CountColour
 * which one to read, and captureFellShort_ asks for a second run on the snapshot. FindDialogButton
 * and TakeGameAreaCapture reuse what LocateAnchor left behind, so LocateAnchor comes first in a
 * cycle. searchMutex_ guards this shared state.
 */
#include "capture/GameScreen.h"

#include <algorithm>
#include <utility>

#include "capture/BrowserWindow.h"
#include "capture/GameAreaRect.h"
#include "capture/GameScreenTable.h"
#include "capture/PaletteColours.h"
#include "capture/ResourceTemplates.h"
#include "capture/TemplateSearch.h"
#include "engine/MoveExecutor.h"

namespace quibblo {

namespace {

// Tolerances of the anchor picture and of the dialog-button edges.
constexpr int kAnchorTolerance = 25;
constexpr int kButtonEdgeTolerance = 35;

// Confirmation of a button edge at (x, y): a dark area to its right ...
constexpr ColourValue kButtonDark = 0x212121;
constexpr ColourValue kBlack = 0x000000;
constexpr int kDarkTolerance = 5;
constexpr int kMinDarkPixels = 50;
// ... and an orange rim below or above it.
constexpr ColourValue kButtonRim = 0x0096FF;
constexpr int kRimTolerance = 35;
constexpr int kMinRimPixels = 10;

}  // namespace

GameScreen::GameScreen(MoveExecutor& executor)
    : desktop_(executor.desktop),
      clock_(executor.clock),
      input_(executor.input),
      anchor_(executor.placement.gameAnchor),
      finder_(executor.desktop) {}

bool GameScreen::FindGameWindow() {
    window_ = platform::kNoWindow;
    const platform::WindowHandle found = finder_.Find(anchor_.load());
    window_ = found;
    return found != platform::kNoWindow;
}

// The lock is taken here and not in LocateAnchorLocked, which expects it to be held; a std::mutex
// cannot be locked twice by one thread.
bool GameScreen::LocateAnchor() {
    std::lock_guard lock(searchMutex_);
    return LocateAnchorLocked();
}

// Lock, capture and anchor go together, so that no later step reads a capture made for an anchor
// that is no longer valid. A reader that already took the capture keeps its own share of it.
void GameScreen::DropAnchor() {
    anchorLocked_ = false;
    areaCapture_.reset();
    anchor_ = platform::Point{};
}

bool GameScreen::LocateAnchorLocked() {
    if (!FindGameWindow() || input_.IsButtonHeld(false)) {
        DropAnchor();
        return false;
    }
    const platform::WindowHandle gameWindow = window_.load();
    const std::optional<platform::WindowInfo> info = desktop_.Window(gameWindow);
    if (!info) {
        DropAnchor();
        return false;
    }
    const platform::Rect rect = info->outer;
    // Only the size is compared: a window that merely moved keeps its anchor, which is in window
    // coordinates.
    if (rect.Width() != previousWindowRect_.Width() || rect.Height() != previousWindowRect_.Height()) {
        anchorLocked_ = false;
    }
    previousWindowRect_ = rect;

    const std::uint32_t now = clock_.TickCount();
    if (!windowChangeTimeSet_) {
        windowChangeTimeSet_ = true;
        windowChangeTime_ = now;
    }
    // A different window drops the lock and restarts the zoom delay, even if its size equals that
    // of the previous one.
    if (gameWindow != lastSeenWindow_) {
        anchorLocked_ = false;
        zoomResetPending = true;
        windowChangeTime_ = now;
    }
    ResetZoomIfDue(gameWindow);

    lastSeenWindow_ = gameWindow;
    // The lock must be settled before this line, because both the next region and the choice of
    // picture depend on it.
    searchRegion_ = NextSearchRegion(searchRegion_, anchorLocked_);
    const InclusiveArea area = AnchorSearchRegion(searchRegion_, platform::Size{rect.Width(), rect.Height()}, lastHit_);

    // The old capture goes first. If no new one is made, SearchCaptureOrSnapshot then finds none
    // and reads a fresh snapshot instead of last cycle's pixels.
    areaCapture_.reset();
    const bool useCapture = anchorLocked_ && CaptureGameArea(rect);
    platform::Point hit;
    const bool found = SearchCaptureOrSnapshot(gameWindow, !useCapture, [&] { return SearchAnchor(area, hit); });
    if (!found) {
        DropAnchor();
        return false;
    }
    lastHit_ = hit;
    anchor_ = lastHit_;
    anchorLocked_ = true;
    return true;
}

// When this returns false, hit may still hold an edge that was not confirmed, so callers use it
// only on success.
bool GameScreen::SearchAnchor(const InclusiveArea& area, platform::Point& hit) {
    return SearchTemplate(ScreenResource::Anchor, kAnchorTolerance, area, hit) || FindButtonEdge(area, hit);
}

bool GameScreen::CaptureGameArea(const platform::Rect& outer) {
    auto capture = std::make_shared<PixelBuffer>();
    const platform::Rect rect = GameAreaRect(outer, lastHit_);
    int depth = 0;
    if (!capture->CaptureScreenRect(desktop_, rect, depth) || IsPalettedDepth(depth)) {
        return false;
    }
    // The members are replaced only after the capture has succeeded, so picture, rectangle, origin
    // and depth belong together.
    areaCapture_ = std::move(capture);
    areaCaptureRect_ = rect;
    // The capture starts at the screen's edge when the rectangle begins off it.
    areaCaptureOrigin_ = {std::max(rect.left, 0) - outer.left, std::max(rect.top, 0) - outer.top};
    areaCaptureDepth_ = depth;
    areaCaptureTaken_ = false;
    capturedWindowSize_ = {outer.Width(), outer.Height()};
    return true;
}

// The search may run twice, so it must give the same kind of result from either picture and
// overwrite what its first run stored.
template <typename Search>
bool GameScreen::SearchCaptureOrSnapshot(platform::WindowHandle gameWindow, bool takeSnapshot, Search search) {
    if (areaCapture_) {
        readingCapture_ = true;
        captureFellShort_ = false;
        const bool found = search();
        readingCapture_ = false;
        // An area missing from the capture is reported as not found or as a count of 0, so a
        // result obtained that way says nothing and is discarded.
        if (!captureFellShort_) {
            return found;
        }
        takeSnapshot = true;
    }
    if (takeSnapshot) {
        TakeWindowSnapshot(desktop_, snapshot_, gameWindow);
    }
    return search();
}

std::optional<PixelRows> GameScreen::AreaInCapture(const InclusiveArea& area) {
    if (!readingCapture_) {
        return std::nullopt;
    }
    const PixelRows rows = RowsOf(*areaCapture_);
    // Window coordinates become capture coordinates. For a window at screen column -115 and a
    // rectangle starting at -20, the capture starts at 0 and its origin is 115, so window column
    // 120 is capture column 5.
    const int left = area.left - areaCaptureOrigin_.x;
    const int top = area.top - areaCaptureOrigin_.y;
    const int right = area.right - areaCaptureOrigin_.x;
    const int bottom = area.bottom - areaCaptureOrigin_.y;
    // The right and bottom limits are inclusive: with a window width of 800, column 800 is
    // accepted and 801 is not.
    const bool insideWindow = area.left >= 0 && area.top >= 0 && area.right <= capturedWindowSize_.width &&
                              area.bottom <= capturedWindowSize_.height;
    if (!insideWindow || !rows.Holds(left, top, right, bottom)) {
        captureFellShort_ = true;
        return std::nullopt;
    }
    return rows.Part(left, top, right - left + 1, bottom - top + 1);
}

std::shared_ptr<const PixelBuffer> GameScreen::TakeGameAreaCapture(const platform::Rect& rect, int& depth) {
    std::lock_guard lock(searchMutex_);
    if (!areaCapture_ || areaCaptureTaken_ || rect != areaCaptureRect_) {
        return nullptr;
    }
    // The capture is marked as handed out but kept, so FindDialogButton can still search the same
    // picture.
    areaCaptureTaken_ = true;
    depth = areaCaptureDepth_;
    return areaCapture_;
}

bool GameScreen::SearchTemplate(int id, int tolerance, const InclusiveArea& area, platform::Point& hit) {
    if (readingCapture_) {
        const std::optional<PixelRows> rows = AreaInCapture(area);
        const auto pattern = ResourceSearchTemplate(id);
        platform::Point centre;
        if (!rows || !pattern || !FindTemplateInRows(*rows, *pattern, tolerance, centre)) {
            return false;
        }
        // The centre is relative to the part searched; with area.left 300 and centre.x 12 the hit
        // is at window column 312.
        hit = {area.left + centre.x, area.top + centre.y};
        return true;
    }
    return FindResourceTemplateInArea(desktop_, snapshot_, window_.load(), id, hit, area.left, area.top, area.right,
                                      area.bottom, tolerance);
}

int GameScreen::CountColour(ColourValue colour, const InclusiveArea& area, int tolerance) {
    if (readingCapture_) {
        const std::optional<PixelRows> rows = AreaInCapture(area);
        return rows ? CountColourInRows(*rows, colour, tolerance) : 0;
    }
    return CountColourInArea(desktop_, snapshot_, window_.load(), colour, area.left, area.top, area.right, area.bottom,
                             tolerance);
}

bool GameScreen::FindButtonEdge(const InclusiveArea& area, platform::Point& hit) {
    const bool found = SearchTemplate(ScreenResource::AnchorButtonLeft, kButtonEdgeTolerance, area, hit) ||
                       SearchTemplate(ScreenResource::AnchorButtonRight, kButtonEdgeTolerance, area, hit);
    return found && ConfirmButtonEdge(hit);
}

// The dark area is 106 by 19 pixels, and 50 of its 2014 must match one of the two dark colours;
// the two counts are not added together. Each rim strip is 11 by 17 pixels, and 10 matches in
// either one suffice.
bool GameScreen::ConfirmButtonEdge(platform::Point hit) {
    const int x = hit.x;
    const int y = hit.y;
    const InclusiveArea darkArea{x + 35, y - 8, x + 140, y + 10};
    const bool dark = CountColour(kButtonDark, darkArea, kDarkTolerance) >= kMinDarkPixels ||
                      CountColour(kBlack, darkArea, kDarkTolerance) >= kMinDarkPixels;
    if (!dark) {
        return false;
    }
    return CountColour(kButtonRim, {x + 20, y + 12, x + 30, y + 28}, kRimTolerance) >= kMinRimPixels ||
           CountColour(kButtonRim, {x + 20, y - 23, x + 30, y - 7}, kRimTolerance) >= kMinRimPixels;
}

// The reset stays pending until the window is in front and has been known long enough: one first
// seen at tick 10000 waits until at least 13000.
void GameScreen::ResetZoomIfDue(platform::WindowHandle gameWindow) {
    if (!zoomResetPending || desktop_.ForegroundWindow() != gameWindow ||
        clock_.TickCount() - windowChangeTime_ < kZoomResetDelayMs) {
        return;
    }
    // Cleared before the browser test, so a window that is not a browser is settled too and is not
    // tested again on each search.
    zoomResetPending = false;
    if (IsBrowserWindow(desktop_, gameWindow)) {
        SendZoomReset();
    }
}

// The keys carry no window, so this relies on the caller having checked that the game window is in
// front. Control is released last, so that it is held for the whole digit press.
void GameScreen::SendZoomReset() {
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Control, false});
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Digit0, false});
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Digit0, true});
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Control, true});
}

bool GameScreen::FindDialogButton(bool click) {
    std::lock_guard lock(searchMutex_);
    const platform::Point a = anchor_.load();
    const InclusiveArea area{a.x - 69, a.y - 24, a.x + 142, a.y + 69};
    platform::Point hit;
    // No new snapshot is requested: without a capture the search reads the snapshot already held,
    // and only a capture that falls short causes a fresh one.
    if (!SearchCaptureOrSnapshot(window_.load(), false, [&] { return FindButtonEdge(area, hit); })) {
        return false;
    }
    if (click) {
        // The button's rectangle is derived from the edge found: a hit at (200, 100) gives columns
        // 211 to 323 and rows 94 to 121.
        const platform::Rect button{hit.x + 11, hit.y - 6, hit.x + 123, hit.y + 21};
        input_.ClickInWindowOnce(window_.load(), button, MouseButton::Left, true, 0, 0);
    }
    return true;
}

}  // namespace quibblo
