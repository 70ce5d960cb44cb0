#include "capture/GameAreaPicture.h"

#include "capture/ImageCapture.h"
#include "capture/PixelRows.h"
#include "capture/ScaledGameArea.h"
#include "engine/GameGeometry.h"
#include "platform/WindowTree.h"

namespace quibblo {
namespace {

// Points looked at across the game area, each way, corners included.
constexpr int kCoverProbesPerSide = 9;

bool ShowsOnlyTheGame(const platform::Desktop& desktop, platform::WindowHandle game, const platform::Rect& area) {
    const platform::WindowHandle top = platform::TopLevelAncestor(desktop, game);
    for (int j = 0; j < kCoverProbesPerSide; ++j) {
        for (int i = 0; i < kCoverProbesPerSide; ++i) {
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
    const std::optional<GameMapping> mapping = placement.Mapping();
    const auto window = game == platform::kNoWindow ? std::nullopt : desktop.Window(game);
    if (!window || !mapping) {
        return picture;
    }
    using game_geometry::kAreaSize;
    const platform::Rect inWindow = mapping->AreaToWindow({0, 0, kAreaSize.width, kAreaSize.height});
    const platform::Rect area{window->outer.left + inWindow.left, window->outer.top + inWindow.top,
                              window->outer.left + inWindow.right, window->outer.top + inWindow.bottom};
    if (!ShowsOnlyTheGame(desktop, game, area)) {
        picture.outcome = GameAreaPicture::Outcome::Covered;
        return picture;
    }
    if (mapping->Scale().IsOneToOne()) {
        picture.image = CaptureScreenArea(desktop, area.left, area.top, area.right - 1, area.bottom - 1);
    } else {
        // Drawn larger: the game area is read back at its own size, as the
        // board read sees it (ScaledGameArea).
        const PlainImage screen = CaptureScreenArea(desktop, area.left, area.top, area.right - 1, area.bottom - 1);
        if (!screen.Empty()) {
            const ScaledGameArea scaled(RowsOf(screen), {0, 0}, mapping->Scale());
            picture.image = MakePlainImage(kAreaSize.width, kAreaSize.height, screen.bitsPerPixel);
            for (int y = 0; y < kAreaSize.height; ++y) {
                for (int x = 0; x < kAreaSize.width; ++x) {
                    picture.image.pixels[static_cast<std::size_t>(y) * kAreaSize.width + x] = scaled.GamePixel(x, y);
                }
            }
        }
    }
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
