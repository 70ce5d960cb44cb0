/*
 * Turns the stored game window and anchor into a screen rectangle, checks that no foreign window
 * shows over it, and captures it. The steps run in that order, and the first that fails decides
 * the outcome returned with an empty image. The placement is only read here, so an anchor search
 * must have filled it beforehand.
 */
#include "capture/GameAreaPicture.h"

#include "capture/ImageCapture.h"
#include "engine/GameGeometry.h"
#include "platform/WindowTree.h"

namespace quibblo {
namespace {

// Points looked at across the game area, each way, corners included.
constexpr int kCoverProbesPerSide = 9;

// Compares top-level ancestors rather than the windows themselves, so a child window of the game,
// or the frame around it, still counts as the game. One foreign probe is enough to refuse.
bool ShowsOnlyTheGame(const platform::Desktop& desktop, platform::WindowHandle game, const platform::Rect& area) {
    const platform::WindowHandle top = platform::TopLevelAncestor(desktop, game);
    for (int j = 0; j < kCoverProbesPerSide; ++j) {
        for (int i = 0; i < kCoverProbesPerSide; ++i) {
            // Width minus one keeps the last probe inside the area. With a width of 101 the
            // columns are left, left + 12, left + 25 and so on up to left + 100.
            const platform::Point probe{area.left + (area.Width() - 1) * i / (kCoverProbesPerSide - 1),
                                        area.top + (area.Height() - 1) * j / (kCoverProbesPerSide - 1)};
            if (platform::TopLevelAncestor(desktop, desktop.WindowAtPoint(probe)) != top) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

GameAreaPicture TakeGameAreaPicture(platform::Desktop& desktop, const GamePlacement& placement) {
    GameAreaPicture picture;
    const platform::WindowHandle game = placement.gameWindow.load();
    const platform::Point anchor = placement.gameAnchor.load();
    const auto window = game == platform::kNoWindow ? std::nullopt : desktop.Window(game);
    // The anchor (0, 0) stands for unset, so it ends here with the default outcome NoGame.
    if (!window || anchor == platform::Point{}) {
        return picture;
    }
    using game_geometry::kAnchor;
    using game_geometry::kAreaSize;
    const int left = window->outer.left + anchor.x - kAnchor.x;
    const int top = window->outer.top + anchor.y - kAnchor.y;
    const platform::Rect area{left, top, left + kAreaSize.width, top + kAreaSize.height};
    if (!ShowsOnlyTheGame(desktop, game, area)) {
        picture.outcome = GameAreaPicture::Outcome::Covered;
        return picture;
    }
    // The rectangle excludes its right and bottom edges, while the capture is given the last
    // column and row to include, hence the minus one.
    picture.image = CaptureScreenArea(desktop, area.left, area.top, area.right - 1, area.bottom - 1);
    picture.outcome = picture.image.Empty() ? GameAreaPicture::Outcome::CaptureFailed : GameAreaPicture::Outcome::Taken;
    return picture;
}

const char* GameAreaPictureOutcomeText(GameAreaPicture::Outcome outcome) {
    switch (outcome) {
        case GameAreaPicture::Outcome::Taken: return "taken";
        case GameAreaPicture::Outcome::NoGame: return "no game";
        case GameAreaPicture::Outcome::Covered: return "covered by another window";
        case GameAreaPicture::Outcome::CaptureFailed: return "screen not readable";
    }
    return "no game";
}

}  // namespace quibblo
