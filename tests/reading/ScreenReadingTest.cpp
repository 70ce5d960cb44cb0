/*
 * Reads rendered pictures of the demo game through the whole capture path: a fake browser window
 * shows the picture, the reader finds the window, sweeps it for the anchor, recognises the screen
 * and fills the Board. The tests compare the result with the scene that was drawn, and the
 * desktop's input log with the presses expected. Show must come before Read, as it adds the window
 * and sets its content. Window, anchor lock and board flags last through a test, so later reads
 * build on earlier ones unless a test resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "GameOnDesktop.h"
#include "ReadingFixture.h"
#include "engine/GameGeometry.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"
#include "sim/bridge/ToPieceKind.h"

namespace quibblo {
namespace {

using platform::Point;
using platform::Rect;

// The game area lies at this offset inside an 800 x 600 browser window at
// (100, 50) on the screen.
constexpr Point kOffset{50, 60};
constexpr Rect kWindow{100, 50, 900, 650};
// In window coordinates, like the anchor kept in the placement: the anchor's place in the game
// area plus the area's offset in the page.
constexpr Point kAnchor{kOffset.x + game_geometry::kAnchor.x, kOffset.y + game_geometry::kAnchor.y};

// Holds one browser window for the length of a test; showing another scene changes its content,
// not its handle.
class ScreenReadingTest : public ::testing::Test, protected testing::ReadingFixture {
protected:
    void Show(sim::Scene& scene) {
        // Rendered once and shared. The content provider below keeps its own pointer to this
        // picture, so replacing the member later does not alter what a provider already set draws.
        picture = std::make_shared<sim::Image>(sim::Render(scene.GetGame()));
        if (window == platform::kNoWindow) {
            window = AddWindow("Demo game - Browser", "Chrome_WidgetWin_1", kWindow);
        }
        auto shown = picture;
        desktop.SetContentProvider(
            window, [shown](platform::WindowCanvas& canvas) { testing::DrawGameArea(canvas, *shown, kOffset); });
    }

    // Searches, a region per call, until the anchor is found; then the read
    // goes on as the move search runs it. The result of the last read.
    bool Read() {
        // Each call tries one region, and a sweep has six, so eight calls cover a full sweep with
        // two to spare.
        for (int call = 0; call < 8; ++call) {
            if (!reader->EnsureGameWindow()) {
                return false;
            }
            const bool read = reader->LocateAndRead();
            // Point{} stands for "no anchor yet". A miss therefore goes on to the next region,
            // while a read that found the anchor ends the loop even when its own result is false,
            // as it is on a screen with a button.
            if (executor->placement.Anchor() != Point{}) {
                return read;
            }
        }
        return false;
    }

    // Screen point of the last primary-button press, if any.
    std::optional<Point> LastPress() const {
        // The loop runs to the end, so a later press replaces an earlier one. The position is the
        // cursor's at the moment of the input.
        std::optional<Point> press;
        for (const platform::LoggedInput& input : desktop.InputLog()) {
            if (input.Mouse() != nullptr && (input.Mouse()->flags & platform::MouseFlag::LeftDown) != 0) {
                press = input.cursor;
            }
        }
        return press;
    }

    // Adds the window corner and the page offset, so the splash button at (300, 364) lies at (100
    // + 50 + 300, 50 + 60 + 364) = (450, 474) on the screen.
    static Point GameToScreen(Point game) {
        return Point{kWindow.left + kOffset.x + game.x, kWindow.top + kOffset.y + game.y};
    }

    std::shared_ptr<sim::Image> picture;
    platform::WindowHandle window = platform::kNoWindow;
};

// What a screen must be recognised as. An empty press marks a board, where there is no button and
// the read succeeds.
struct ScreenCase {
    sim::Screen screen;
    ScreenKind kind;
    const char* status;
    std::optional<Point> press;  // game-area point pressed with playFlag
};

TEST_F(ScreenReadingTest, EachScreenIsRecognisedAndItsButtonPressed) {
    const ScreenCase cases[] = {
        {sim::Screen::Splash, ScreenKind::Splash, "Showing Splash", Point{300, 364}},
        {sim::Screen::LevelComplete, ScreenKind::Message, "Showing window", Point{290, 352}},
        {sim::Screen::NewGamePrompt, ScreenKind::NewGamePrompt, "Starting new game", Point{250, 286}},
        {sim::Screen::PlayAgainPrompt, ScreenKind::NewGamePrompt, "Starting new game", Point{253, 285}},
        {sim::Screen::BonusIntro, ScreenKind::Message, "Showing window", Point{289, 279}},
        {sim::Screen::LevelIntro, ScreenKind::Message, "Showing window", Point{292, 354}},
        {sim::Screen::Paused, ScreenKind::Resume, "Showing window", Point{290, 290}},
        {sim::Screen::BonusResult, ScreenKind::Message, "Showing window", Point{295, 210}},
        {sim::Screen::PairNotice, ScreenKind::Message, "Showing window", Point{290, 230}},
        {sim::Screen::ScoreUpper, ScreenKind::Score, "Showing Score", Point{300, 285}},
        {sim::Screen::ScoreLower, ScreenKind::Score, "Showing Score", Point{295, 340}},
        {sim::Screen::Playing, ScreenKind::Board, "Playing", std::nullopt},
        {sim::Screen::LooseRound, ScreenKind::ClickModeBoard, "Playing", std::nullopt},
    };
    // Both flags are on, so buttons are pressed in this test.
    board->playFlag = true;
    board->autoPlay = true;
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(sim::ScreenName(c.screen));
        // Without this a press from the previous case would pass for one of this case.
        desktop.ClearInputLog();
        const auto scene = sim::ScreenScene(c.screen);
        Show(*scene);
        const bool read = Read();
        EXPECT_EQ(reader->gameScreen.lastScreen.load(), c.kind);
        EXPECT_EQ(board->statusText.Get(), c.status);
        // The read succeeds exactly on the two screens without a button, the board and the
        // loose-piece round. On the others the button is handled and no board is read.
        EXPECT_EQ(read, !c.press.has_value());
        EXPECT_EQ(reader->gameScreen.showButtonImage.load(), c.press.has_value());
        EXPECT_EQ(LastPress(), c.press ? std::optional<Point>(GameToScreen(*c.press)) : std::nullopt);
    }
}

TEST_F(ScreenReadingTest, ShowModeRecognisesScreensWithoutPressing) {
    for (sim::Screen screen : {sim::Screen::Splash, sim::Screen::ScoreUpper, sim::Screen::ScoreDark}) {
        const auto scene = sim::ScreenScene(screen);
        Show(*scene);
        Read();
        EXPECT_NE(reader->gameScreen.lastScreen.load(), ScreenKind::Unrecognised) << sim::ScreenName(screen);
    }
    // Neither playFlag nor autoPlay is set, so the log must hold nothing at all, neither mouse nor
    // key input.
    EXPECT_TRUE(desktop.InputLog().empty());
}

TEST_F(ScreenReadingTest, DarkScoreButtonIsFoundNearTheAnchorAndPressedOnlyInAutomaticPlay) {
    const auto scene = sim::ScreenScene(sim::Screen::ScoreDark);
    Show(*scene);
    // With playFlag alone the dark button is recognised but left alone; the second read differs
    // only in autoPlay.
    board->playFlag = true;
    Read();
    EXPECT_EQ(reader->gameScreen.lastScreen.load(), ScreenKind::Score);
    EXPECT_EQ(board->statusText.Get(), "Showing Score");
    EXPECT_FALSE(LastPress().has_value());

    board->autoPlay = true;
    Read();
    const std::optional<Point> press = LastPress();
    ASSERT_TRUE(press.has_value());
    // The press lands on the button's face, right of its left cap at the anchor.
    const Point anchorOnScreen{kWindow.left + kAnchor.x, kWindow.top + kAnchor.y};
    // The upper bounds are exclusive: the press may fall 11 to 122 pixels right of the anchor and
    // from 6 above to 20 below it.
    EXPECT_GE(press->x, anchorOnScreen.x + 11);
    EXPECT_LT(press->x, anchorOnScreen.x + 123);
    EXPECT_GE(press->y, anchorOnScreen.y - 6);
    EXPECT_LT(press->y, anchorOnScreen.y + 21);
}

// The two settings that decide what a score screen leads to, and the outcome expected: end of game
// reported, button pressed, or neither.
struct GameOverCase {
    bool alwaysPlayAgain;
    bool movePlayed;
    bool gameOverSeen;
    bool pressed;
};

TEST_F(ScreenReadingTest, ScoreScreenReportsTheEndOfAPlayedGame) {
    // A played game is reported as over, unless alwaysPlayAgain is set: then the button is pressed
    // and nothing is reported. Before the first move the score screen belongs to no game played
    // here, so neither happens.
    const GameOverCase cases[] = {
        {false, true, true, false},
        {true, true, false, true},
        {false, false, false, false},
    };
    const auto scene = sim::ScreenScene(sim::Screen::ScoreUpper);
    Show(*scene);
    for (const GameOverCase& c : cases) {
        desktop.ClearInputLog();
        // Set anew for each case, since the same board serves all three and a flag left by the
        // last read would blur the result.
        board->playFlag = true;
        board->alwaysPlayAgain = c.alwaysPlayAgain;
        board->noMovePlayedYet = !c.movePlayed;
        board->gameOverSeen = false;
        Read();
        EXPECT_EQ(board->gameOverSeen.load(), c.gameOverSeen) << c.alwaysPlayAgain << c.movePlayed;
        EXPECT_EQ(LastPress().has_value(), c.pressed) << c.alwaysPlayAgain << c.movePlayed;
        EXPECT_TRUE(board->scoreScreenShown.load());
    }
}

TEST_F(ScreenReadingTest, EveryLayoutIsReadCellByCell) {
    for (int layout = 0; layout < 5; ++layout) {
        SCOPED_TRACE(layout);
        const auto scene = sim::LayoutScene(layout);
        Show(*scene);
        // The assertion is fatal because the comparisons below mean nothing if the board was not
        // read.
        ASSERT_TRUE(Read());
        const sim::Well& well = scene->GetGame().ShownWell();
        EXPECT_EQ(board->layoutIndex, layout);
        EXPECT_EQ(board->columns, well.Columns());
        EXPECT_EQ(board->minGroup, well.MinGroup());
        // Only the columns the layout has are compared; the width differs from the grid's
        // capacity.
        for (int r = 0; r < Board::rows; ++r) {
            for (int k = 0; k < well.Columns(); ++k) {
                const Cell& cell = board->liveGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
                const sim::Piece& piece = well.At(r, k);
                EXPECT_EQ(cell.kind, ToPieceKind(piece.kind)) << r << "," << k;
                EXPECT_EQ(cell.marked, piece.marked) << r << "," << k;
                EXPECT_EQ(cell.pinned, piece.pinned) << r << "," << k;
            }
        }
    }
}

TEST_F(ScreenReadingTest, ALockedReadTakesOneCaptureForTheAnchorAndTheBoard) {
    const auto scene = sim::LayoutScene(2);
    Show(*scene);
    ASSERT_TRUE(Read());
    // Count the captures that show the window from here on.
    auto shown = picture;
    // The count and the drawing position are shared pointers, so the test can reset and change
    // them while the provider on the desktop goes on using the same values.
    auto captures = std::make_shared<int>(0);
    auto drawAt = std::make_shared<Point>(kOffset);
    desktop.SetContentProvider(window, [shown, captures, drawAt](platform::WindowCanvas& canvas) {
        ++*captures;
        testing::DrawGameArea(canvas, *shown, *drawAt);
    });
    // One locked read, returning how many captures it took. The grid is emptied first; otherwise
    // cells left from the previous read would satisfy the comparison even if nothing was read.
    const auto readOnce = [&] {
        *captures = 0;
        board->liveGrid = {};
        EXPECT_TRUE(reader->LocateAndRead());
        return *captures;
    };
    const auto expectTheSceneRead = [&] {
        const sim::Well& well = scene->GetGame().ShownWell();
        EXPECT_EQ(board->layoutIndex, 2);
        for (int r = 0; r < Board::rows; ++r) {
            for (int k = 0; k < well.Columns(); ++k) {
                EXPECT_EQ(board->liveGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)].kind,
                          ToPieceKind(well.At(r, k).kind))
                    << r << "," << k;
            }
        }
    };
    // While the game stays put, one capture serves both the anchor check and the board.
    EXPECT_EQ(readOnce(), 1);
    expectTheSceneRead();
    EXPECT_EQ(executor->placement.Anchor(), kAnchor);
    // A game that moved a little is followed; the board is captured anew
    // where it now lies.
    *drawAt = Point{kOffset.x + 3, kOffset.y + 2};
    // The first capture finds the anchor 3 right and 2 down, so the board in it is not where it
    // was expected, and a second capture is taken. The next read starts from the new place and
    // needs one again.
    EXPECT_EQ(readOnce(), 2);
    expectTheSceneRead();
    EXPECT_EQ(executor->placement.Anchor(), (Point{kAnchor.x + 3, kAnchor.y + 2}));
    EXPECT_EQ(readOnce(), 1);
    expectTheSceneRead();
}

TEST_F(ScreenReadingTest, LoosePiecesOfTheLowerBandAreReadInClickMode) {
    // Two rows of three pieces, one in each band: the upper band is only
    // scanned when the lower one holds nothing.
    std::vector<sim::Pt> keyPoints;
    const auto scene = sim::LooseSpecimenScene(4, keyPoints);
    Show(*scene);
    ASSERT_TRUE(Read());
    EXPECT_TRUE(board->clickMode.load());
    EXPECT_TRUE(board->looseScanned.load());
    EXPECT_EQ(board->columns, 10);
    std::vector<PieceKind> expected;
    // Matched to the key points by index, so the order must be the one in which the specimen scene
    // lists its pieces.
    const PieceKind colours[] = {PieceKind::Blue,   PieceKind::Green, PieceKind::Orange,
                                 PieceKind::Purple, PieceKind::Red,   PieceKind::Yellow};
    for (std::size_t i = 0; i < keyPoints.size(); ++i) {
        // Pieces at y = 396 or below it on the screen belong to the lower band. The upper row is
        // left out of the expected list because the lower band is not empty.
        if (keyPoints[i].y >= 396) {
            expected.push_back(colours[i]);
        }
    }
    std::vector<PieceKind> found;
    for (const Cell& piece : board->loosePieces) {
        found.push_back(piece.kind);
        EXPECT_GE(piece.pixelY, 396);
    }
    // Compares order as well as kinds: the pieces must come in the order of the key points.
    EXPECT_EQ(found, expected);
    // Loose pieces go into their own list; the grid must stay empty in click mode.
    for (int r = 0; r < Board::rows; ++r) {
        for (int k = 0; k < kMaxColumns; ++k) {
            EXPECT_EQ(board->liveGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)].kind, PieceKind::Empty);
        }
    }
}

TEST_F(ScreenReadingTest, BusyBoardIsRetriedAndGivenUpAfterFiveSeconds) {
    const auto scene = sim::BusyScene();
    Show(*scene);
    // Ticks of the virtual clock, which the reader's waits move forward. The time spent must reach
    // the limit and may exceed it by less than a second.
    const std::uint32_t start = clock.TickCount();
    EXPECT_FALSE(Read());
    EXPECT_EQ(board->statusText.Get(), "Waiting");
    EXPECT_FALSE(board->boardValid.load());
    EXPECT_GE(clock.TickCount() - start, kBusyGiveUpMs);
    EXPECT_LT(clock.TickCount() - start, kBusyGiveUpMs + 1000);
    // The lock is free again.
    EXPECT_TRUE(board->boardLock.try_lock());
    // The successful try_lock took the lock, so it has to be given back before the next read.
    board->boardLock.unlock();

    // A raised stop request ends the read before any retry: the clock does not move at all,
    // although the board on show is still busy.
    board->stopRequest.Raise();
    const std::uint32_t stopped = clock.TickCount();
    EXPECT_FALSE(reader->LocateAndRead());
    EXPECT_EQ(clock.TickCount(), stopped);
}

TEST_F(ScreenReadingTest, HeldButtonAndUnreadableScreensEndTheReadWithAStatus) {
    const auto scene = sim::LayoutScene(4);
    Show(*scene);
    ASSERT_TRUE(Read());

    // In front for three seconds: the zoom is reset and "Waiting" shows as it is.
    desktop.BringToForeground(window);
    clock.Advance(GameScreen::kZoomResetDelayMs);
    ASSERT_TRUE(Read());
    ASSERT_FALSE(reader->gameScreen.zoomResetPending.load());

    // A held mouse button ends the read and clears the anchor, so the read after the release has
    // to sweep for it again.
    desktop.SetKeyDown(platform::VirtualKey::LeftButton, true);
    EXPECT_FALSE(reader->LocateAndRead());
    EXPECT_EQ(board->statusText.Get(), "Waiting");
    EXPECT_EQ(executor->placement.Anchor(), Point{});
    desktop.SetKeyDown(platform::VirtualKey::LeftButton, false);
    ASSERT_TRUE(Read());

    // At 8 bits a pixel the read fails with its own status and also lets go of the game window.
    // The successful read at 32 bits shows that the window is found again without further help.
    desktop.SetDisplayDepth(8);
    EXPECT_FALSE(reader->LocateAndRead());
    EXPECT_EQ(board->statusText.Get(), "256 color mode is not supported");
    EXPECT_EQ(executor->placement.gameWindow.load(), platform::kNoWindow);
    desktop.SetDisplayDepth(32);
    ASSERT_TRUE(Read());

    // A capture that fails while the game window still exists.
    {
        std::lock_guard lock(board->boardLock);
        // ReadRect is called directly, with the board lock held by the caller; LocateAndRead needs
        // no such step. Finished means there is nothing to retry, and the window is dropped and
        // the board marked invalid.
        EXPECT_EQ(reader->ReadRect(GameAreaPlace{}), ReadAttempt::Finished);
    }
    EXPECT_EQ(board->statusText.Get(), "Waiting");
    EXPECT_EQ(executor->placement.gameWindow.load(), platform::kNoWindow);
    EXPECT_FALSE(board->boardValid.load());
}

TEST_F(ScreenReadingTest, EdgeMarkersBesideANearlyFullRowAreRead) {
    struct Case {
        int piecesInRow5;
        bool right;
        bool left;
    };
    // Five pieces in row 5 set no marker, seven set the right one, and eight, a full row, set
    // both.
    const Case cases[] = {{5, false, false}, {7, true, false}, {8, true, true}};
    const sim::Kind colours[] = {sim::Kind::Blue, sim::Kind::Green, sim::Kind::Orange, sim::Kind::Purple};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piecesInRow5);
        // Rows 0 to 4 full and row 5 partly, in colours that never touch
        // their own kind, so nothing clears.
        sim::Well well(8, 4);
        for (int r = 0; r <= 5; ++r) {
            for (int k = 0; k < (r < 5 ? 8 : c.piecesInRow5); ++k) {
                // Neighbours in a row differ by 2 in the index and those in the next row, straight
                // or diagonal, by 1 or 3, never by a multiple of 4. Row 0 runs Blue, Orange, Blue
                // and row 1 Green, Purple, Green.
                well.At(r, k).kind = colours[(r + 2 * k) % 4];
            }
        }
        const auto scene = sim::LayoutScene(2);
        scene->GetGame().SetWell(well);
        Show(*scene);
        ASSERT_TRUE(Read());
        EXPECT_EQ(board->rightMarkerFlag.load(), c.right);
        EXPECT_EQ(board->leftMarkerFlag.load(), c.left);
    }
}

// The next-row counter left of the board, read from its own capture for the
// deep search, the only one that weighs the rows to come.
TEST_F(ScreenReadingTest, NextRowCounterIsReadForTheDeepSearch) {
    const auto scene = sim::LayoutScene(2);
    scene->GetGame().SetNewRowEvery(5);
    scene->GetGame().StartLevel(3);
    scene->GetGame().ShowScreen(sim::Screen::Playing);
    // Makes sure the game really has 5 to show, so that the 0 read below is the reader's doing and
    // not the scene's.
    ASSERT_EQ(scene->GetGame().MovesUntilNewRow(), 5);
    Show(*scene);
    ASSERT_TRUE(Read());
    EXPECT_EQ(board->movesUntilNewRow.load(), 0) << "the classic search does not use it";
    // Nothing else changes between the two reads: the same picture gives 0 before and 5 now.
    board->strategy = SearchStrategy::Deep;
    ASSERT_TRUE(Read());
    EXPECT_EQ(board->movesUntilNewRow.load(), 5);
}

TEST_F(ScreenReadingTest, AnchorIsSweptForLockedAndSweptAgainAfterAResize) {
    // The anchor lies in the window's top-right quarter: region 1 misses,
    // region 2 finds it.
    const auto scene = sim::LayoutScene(4);
    Show(*scene);
    GameScreen& screen = reader->gameScreen;
    // LocateAnchor is called directly here, as Read would hide the misses by looping over them.
    EXPECT_FALSE(screen.LocateAnchor());
    EXPECT_TRUE(screen.LocateAnchor());
    EXPECT_EQ(executor->placement.Anchor(), kAnchor);

    // Locked: the small square around the last hit follows a game that moved
    // a little inside the window.
    auto moved = picture;
    // The shift of 10 and 5 stays inside the square, which reaches 25 pixels to each side of the
    // last hit.
    desktop.SetContentProvider(window, [moved](platform::WindowCanvas& canvas) {
        testing::DrawGameArea(canvas, *moved, Point{kOffset.x + 10, kOffset.y + 5});
    });
    EXPECT_TRUE(screen.LocateAnchor());
    EXPECT_EQ(executor->placement.Anchor(), (Point{kAnchor.x + 10, kAnchor.y + 5}));

    // One pixel wider: the sweep starts again at region 1.
    desktop.MoveWindow(window, Rect{kWindow.left, kWindow.top, kWindow.right + 1, kWindow.bottom});
    // The miss in region 1 also clears the old anchor, so no stale position is used while the
    // sweep is under way. Region 2 then finds the game again.
    EXPECT_FALSE(screen.LocateAnchor());
    EXPECT_EQ(executor->placement.Anchor(), Point{});
    EXPECT_TRUE(screen.LocateAnchor());

    // A game that jumps far away is lost by the locked search.
    desktop.SetContentProvider(window, [moved](platform::WindowCanvas& canvas) {
        testing::DrawGameArea(canvas, *moved, Point{kOffset.x - 40, kOffset.y + 60});
    });
    // From the last hit the game moved 50 left and 55 down, beyond the 25 pixels of the square.
    // The lock is given up and the anchor cleared, though the game is still in the window.
    EXPECT_FALSE(screen.LocateAnchor());
    EXPECT_EQ(executor->placement.Anchor(), Point{});
}

}  // namespace
}  // namespace quibblo
