/*
 * Recognises which screen a capture shows by testing templates at fixed points, then updates the
 * board's state and makes the clicks that screen calls for. The tests run in a fixed order,
 * dialogs, score screen, score button and boards, and the first match wins. A true result means a
 * dialog or score screen was dealt with; false means a playing board or nothing known, which
 * boardValid tells apart. The button picture and the last screen kind are left in GameScreen for
 * other readers.
 */
#include "capture/GameScreenHandler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "capture/GameScreenTable.h"
#include "capture/PixelMatching.h"
#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/MoveExecutor.h"

namespace quibblo {

namespace {

// The template's top-left corner at a game-area point of the capture.
bool CaptureShows(const PixelSource& capture, int templateId, platform::Point at) {
    // The capture starts at the capture offset, so only x is shifted: with an offset of 95, game
    // column 300 is capture column 205.
    return MatchResourceAt(templateId, capture, at.x - game_geometry::kCaptureOffsetX, at.y, kTransparentColour);
}

// Holds only references and lives for a single HandleGameScreen call; whatever must last is stored
// in the board or the screen.
class ScreenHandler {
public:
    ScreenHandler(Board& board, MoveExecutor& executor, GameScreen& screen, const PixelSource& capture)
        : board_(board), executor_(executor), screen_(screen), capture_(capture) {}

    // The dialog and score branches leave boardValid as it was, so after a true result the caller
    // must go by the return value.
    bool Handle() {
        GameScreen& screen = screen_;
        // Both flags are cleared before any test, so they stay set only while the current capture
        // still shows a screen that sets them.
        board_.scoreScreenShown = false;
        screen.showButtonImage = false;

        for (const DialogScreen& dialog : kDialogScreens) {
            if (Shows(dialog.templateId, dialog.at)) {
                screen.lastScreen = dialog.kind;
                HandleDialog(dialog);
                return true;
            }
        }
        if (Shows(ScreenResource::ScoreScreen, kScoreScreenAt)) {
            screen.lastScreen = ScreenKind::Score;
            HandleScoreScreen();
            return true;
        }
        // This only looks, without clicking; HandleScoreButton decides about the press. It reads
        // GameScreen's own picture, not the capture passed in here.
        if (screen.FindDialogButton(false)) {
            screen.lastScreen = ScreenKind::Score;
            HandleScoreButton();
            return true;
        }
        if (Shows(ScreenResource::PlayingBoard, kPlayingBoardAt)) {
            screen.lastScreen = ScreenKind::Board;
            EnterPlayingBoard(false);
            return false;
        }
        // Both templates must match; the first alone leaves the screen unrecognised.
        if (Shows(ScreenResource::ClickModeBoard, kClickModeBoardAt) &&
            Shows(ScreenResource::ClickModeBand, kClickModeBandAt)) {
            screen.lastScreen = ScreenKind::ClickModeBoard;
            EnterPlayingBoard(true);
            return false;
        }
        screen.lastScreen = ScreenKind::Unrecognised;
        board_.statusText.Set(std::string(StatusText::Waiting));
        ++board_.waitingCount;
        board_.boardValid = false;
        board_.clickMode = false;
        board_.looseScanned = false;
        return false;
    }

private:
    bool Shows(int templateId, platform::Point at) const { return CaptureShows(capture_, templateId, at); }

    // The image is loaded completely before it is published, and the flag is set last, so a thread
    // that sees the flag set by this call also finds the image.
    void ShowButton(int imageId) {
        auto image = std::make_shared<PixelBuffer>();
        image->LoadFromResource(imageId);
        screen_.buttonImage = std::shared_ptr<const PixelBuffer>(std::move(image));
        screen_.showButtonImage = true;
    }

    void HandleDialog(const DialogScreen& dialog) {
        board_.statusText.Set(std::string(dialog.status));
        ShowButton(dialog.buttonImage);
        executor_.ClickGamePoint(dialog.click);
        // The click above is made whatever the settings are; only clearing gameOverSeen depends on
        // the dialog's rule and alwaysPlayAgain.
        if (dialog.gameOver == GameOverRule::ClearWhenAlwaysPlayAgain && board_.alwaysPlayAgain) {
            board_.gameOverSeen = false;
        }
    }

    // The score screen: a game has ended. When this run played a move, the
    // controller learns that a game it played is over.
    void EnterScoreScreen() {
        board_.statusText.Set(std::string(StatusText::ShowingScore));
        board_.scoreScreenShown = true;
        if (board_.playFlag && !board_.noMovePlayedYet) {
            board_.gameOverSeen = true;
            board_.ResetHints();
        }
        ShowButton(ScreenResource::ButtonPlay);
    }

    void HandleScoreScreen() {
        // Must come first: it may set gameOverSeen, which the branches below clear again when
        // alwaysPlayAgain is on. In the opposite order the flag would remain set.
        EnterScoreScreen();
        const bool playAgain = board_.alwaysPlayAgain;
        if (Shows(ScreenResource::ScorePlayAgain, kScorePlayAgainAt)) {
            if (playAgain) {
                executor_.ClickGamePoint(kScorePlayAgainClick);
                board_.gameOverSeen = false;
            }
            return;
        }
        if (Shows(ScreenResource::ScorePlayAgainSmall, kScorePlayAgainSmallAt)) {
            if (playAgain) {
                executor_.ClickGamePoint(kScorePlayAgainSmallClick);
                board_.gameOverSeen = false;
            }
            return;
        }
        // With neither button in view there is nothing to click, but the flag is still cleared.
        if (playAgain) {
            board_.gameOverSeen = false;
        }
    }

    void HandleScoreButton() {
        EnterScoreScreen();
        if (board_.autoPlay) {
            // Searches a second time because FindDialogButton keeps no position from the earlier
            // look.
            screen_.FindDialogButton(true);
        }
        if (board_.alwaysPlayAgain) {
            board_.gameOverSeen = false;
        }
    }

    // Shared by both board kinds, which differ only in clickMode. Clearing looseScanned discards
    // the mark left by an earlier read.
    void EnterPlayingBoard(bool clickMode) {
        board_.statusText.Set(std::string(board_.autoPlay ? StatusText::Playing : StatusText::MonitoringGame));
        board_.boardValid = true;
        board_.clickMode = clickMode;
        board_.looseScanned = false;
    }

    Board& board_;
    MoveExecutor& executor_;
    GameScreen& screen_;
    const PixelSource& capture_;
};

}  // namespace

bool HandleGameScreen(Board& board, MoveExecutor& executor, GameScreen& screen, const PixelSource& capture) {
    return ScreenHandler(board, executor, screen, capture).Handle();
}

// Tests the capture without changing any state or clicking, unlike HandleGameScreen. One matching
// table entry of the given kind is enough.
bool ShowsDialogScreen(const PixelSource& capture, ScreenKind kind) {
    return std::any_of(kDialogScreens.begin(), kDialogScreens.end(), [&](const DialogScreen& dialog) {
        return dialog.kind == kind && CaptureShows(capture, dialog.templateId, dialog.at);
    });
}

}  // namespace quibblo
