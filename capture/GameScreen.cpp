#include "capture/GameScreen.h"

#include "capture/BrowserWindow.h"
#include "capture/GameScreenTable.h"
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

bool GameScreen::LocateAnchor() {
    std::lock_guard lock(searchMutex_);
    return LocateAnchorLocked();
}

void GameScreen::DropAnchor() {
    anchorLocked_ = false;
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
    if (rect.Width() != previousWindowRect_.Width() || rect.Height() != previousWindowRect_.Height()) {
        anchorLocked_ = false;
    }
    previousWindowRect_ = rect;

    const std::uint32_t now = clock_.TickCount();
    if (!windowChangeTimeSet_) {
        windowChangeTimeSet_ = true;
        windowChangeTime_ = now;
    }
    if (gameWindow != lastSeenWindow_) {
        anchorLocked_ = false;
        zoomResetPending = true;
        windowChangeTime_ = now;
    }
    ResetZoomIfDue(gameWindow);

    lastSeenWindow_ = gameWindow;
    searchRegion_ = NextSearchRegion(searchRegion_, anchorLocked_);
    const InclusiveArea area = AnchorSearchRegion(searchRegion_, platform::Size{rect.Width(), rect.Height()}, lastHit_);

    TakeWindowSnapshot(desktop_, snapshot_, gameWindow);
    const bool found =
        SearchTemplate(ScreenResource::Anchor, kAnchorTolerance, area, lastHit_) || FindButtonEdge(area, lastHit_);
    if (!found) {
        DropAnchor();
        return false;
    }
    anchor_ = lastHit_;
    anchorLocked_ = true;
    return true;
}

PlainImage GameScreen::LastWindowPicture() {
    std::lock_guard lock(searchMutex_);
    return snapshot_.Image();
}

bool GameScreen::SearchTemplate(int id, int tolerance, const InclusiveArea& area, platform::Point& hit) {
    return FindResourceTemplateInArea(desktop_, snapshot_, window_.load(), id, hit, area.left, area.top, area.right,
                                      area.bottom, tolerance);
}

bool GameScreen::FindButtonEdge(const InclusiveArea& area, platform::Point& hit) {
    const bool found = SearchTemplate(ScreenResource::AnchorButtonLeft, kButtonEdgeTolerance, area, hit) ||
                       SearchTemplate(ScreenResource::AnchorButtonRight, kButtonEdgeTolerance, area, hit);
    return found && ConfirmButtonEdge(hit);
}

bool GameScreen::ConfirmButtonEdge(platform::Point hit) {
    const platform::WindowHandle gameWindow = window_.load();
    const auto count = [&](ColourValue colour, int left, int top, int right, int bottom, int tolerance) {
        return CountColourInArea(desktop_, snapshot_, gameWindow, colour, left, top, right, bottom, tolerance);
    };
    const int x = hit.x;
    const int y = hit.y;
    const bool dark = count(kButtonDark, x + 35, y - 8, x + 140, y + 10, kDarkTolerance) >= kMinDarkPixels ||
                      count(kBlack, x + 35, y - 8, x + 140, y + 10, kDarkTolerance) >= kMinDarkPixels;
    if (!dark) {
        return false;
    }
    return count(kButtonRim, x + 20, y + 12, x + 30, y + 28, kRimTolerance) >= kMinRimPixels ||
           count(kButtonRim, x + 20, y - 23, x + 30, y - 7, kRimTolerance) >= kMinRimPixels;
}

void GameScreen::ResetZoomIfDue(platform::WindowHandle gameWindow) {
    if (!zoomResetPending || desktop_.ForegroundWindow() != gameWindow ||
        clock_.TickCount() - windowChangeTime_ < kZoomResetDelayMs) {
        return;
    }
    zoomResetPending = false;
    if (IsBrowserWindow(desktop_, gameWindow)) {
        SendZoomReset();
    }
}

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
    if (!FindButtonEdge(area, hit)) {
        return false;
    }
    if (click) {
        const platform::Rect button{hit.x + 11, hit.y - 6, hit.x + 123, hit.y + 21};
        input_.ClickInWindowOnce(window_.load(), button, MouseButton::Left, true, 0, 0);
    }
    return true;
}

}  // namespace quibblo
