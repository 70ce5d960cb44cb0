// The assistant plays the demo game on the in-memory desktop, driven as the
// automation worker drives it, from the splash screen through the layouts,
// the loose-piece round and the score screen, on virtual time.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "GameOnDesktop.h"
#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "sim/Game.h"
#include "sim/ScaledView.h"
#include "sim/bridge/ToPieceKind.h"
#include "sim/fake/FakeGameWindow.h"

namespace quibblo {
namespace {

using platform::Point;
using platform::Rect;
using sim::Screen;

constexpr Rect kGameWindowRect{0, 0, 800, 650};
constexpr std::uint32_t kCyclePeriodMs = 800;
constexpr int kMovesPerLayout = 6;

class InProcessPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop.SetPrimaryScreenSize(platform::Size{1600, 1000});
        // Other windows of the desktop, none of which may be taken for the game.
        AddWindow("Taskbar", "Shell_TrayWnd", Rect{0, 960, 1600, 1000});
        AddWindow("", "Chrome_WidgetWin_1", Rect{820, 440, 1600, 950});
        OpenGameWindow(kGameWindowRect);
        AddWindow("Notes", "Notepad", Rect{900, 500, 1200, 700});
        const platform::WindowHandle own = AddWindow("Quibblo", "wxWindowNR", Rect{820, 0, 1280, 420});
        reader->gameScreen.Finder().SetMainWindow(own);
        board->autoPlay = true;
    }

    // The demo game in a browser window, in front, drawn at a display scale.
    platform::WindowHandle OpenGameWindow(const Rect& outer, double scale = 1.0,
                                          sim::Filtering filtering = sim::Filtering::Smooth) {
        game.reset();
        sim::FakeGameWindow::Options options;
        options.outer = outer;
        options.className = "Chrome_WidgetWin_1";
        options.scale = scale;
        options.filtering = filtering;
        game = std::make_unique<sim::FakeGameWindow>(desktop, demo, options);
        desktop.BringToForeground(game->Handle());
        return game->Handle();
    }

    platform::WindowHandle AddWindow(const std::string& title, const std::string& className, const Rect& outer) {
        platform::FakeWindowSetup setup;
        setup.title = title;
        setup.className = className;
        setup.outer = outer;
        return desktop.AddWindow(setup);
    }

    // One cycle of the automation worker: search and play, the pair pause,
    // the count, and the wait for the rest of the cycle. Returns whether a
    // move was played on the board.
    bool WorkerCycle() {
        board->playFlag = true;
        const int movesBefore = gameMoves;
        const bool played = player->FindAndPlayMove();
        clock.Sleep(static_cast<std::uint32_t>(board->bonusPause.load()));
        ++board->cycleCount;
        clock.SleepUnlessStopped(kCyclePeriodMs, board->stopRequest);
        CollectEvents();
        if (played && board->lastSearch.stage != SearchStage::None) {
            ++assistantMoves;
        }
        return gameMoves > movesBefore;
    }

    // Runs worker cycles until done() or the cycle budget is spent.
    bool RunUntil(const std::function<bool()>& done, int maxCycles) {
        for (int cycle = 0; cycle < maxCycles; ++cycle) {
            if (done()) {
                return true;
            }
            WorkerCycle();
        }
        return done();
    }

    void CollectEvents() {
        for (const std::string& event : DemoGame().TakeEvents()) {
            if (event.rfind("move ", 0) == 0) {
                ++gameMoves;
            } else if (event.rfind("caught ", 0) == 0) {
                ++caught;
            } else if (event.rfind("gameover ", 0) == 0) {
                ++gamesOver;
            }
        }
    }

    // The game as it stands at the current virtual time.
    sim::Game& DemoGame() {
        demo.Update();
        return demo;
    }
    Screen CurrentScreen() { return DemoGame().CurrentScreen(); }

    // Once the pieces have settled, a read in show mode sees exactly the
    // board the game holds.
    void ExpectBoardReadAsShown() {
        // Message windows that came up meanwhile are passed first.
        ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing && !DemoGame().Busy(); }, 10));
        board->playFlag = false;
        ASSERT_TRUE(reader->ReadBoard(*board));
        const sim::Well& well = DemoGame().FinalWell();
        for (int r = 0; r < Board::rows; ++r) {
            for (int k = 0; k < well.Columns(); ++k) {
                const Cell& cell = board->liveGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
                EXPECT_EQ(cell.kind, ToPieceKind(well.At(r, k).kind)) << r << "," << k;
            }
        }
        if (board->strategy.load() == SearchStrategy::Deep) {
            EXPECT_EQ(board->movesUntilNewRow.load(), DemoGame().MovesUntilNewRow());
        }
    }

    platform::VirtualClock clock{5000};
    platform::FakeDesktop desktop{clock};
    sim::Game demo{7, [this] { return clock.TickCount(); }};
    std::unique_ptr<sim::FakeGameWindow> game;
    std::unique_ptr<Board> board = std::make_unique<Board>();
    std::unique_ptr<MoveExecutor> executor = std::make_unique<MoveExecutor>(*board, desktop, clock);
    std::unique_ptr<ScreenBoardReader> reader = std::make_unique<ScreenBoardReader>(*board, *executor);
    std::unique_ptr<MovePlayer> player = std::make_unique<MovePlayer>(*board, *executor, *reader);
    int gameMoves = 0;
    int assistantMoves = 0;
    int caught = 0;
    int gamesOver = 0;
};

TEST_F(InProcessPlayTest, StartsAtTheSplashAndPlaysEveryLayout) {
    ASSERT_EQ(CurrentScreen(), Screen::Splash);
    ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 20));
    EXPECT_EQ(executor->placement.gameWindow.load(), game->Handle());

    // The first level is played to its end; OK on the level's result and on
    // the next level's message lead on to the next layout.
    ASSERT_TRUE(RunUntil([&] { return DemoGame().Level() == 2 && CurrentScreen() == Screen::Playing; }, 150));
    EXPECT_GT(DemoGame().Score(), 0);

    for (int layout = 1; layout < 5; ++layout) {
        SCOPED_TRACE(layout);
        if (DemoGame().Layout().index != layout) {
            DemoGame().StartLevel(layout + 1);
        }
        const int movesBefore = gameMoves;
        EXPECT_TRUE(RunUntil([&] { return gameMoves >= movesBefore + kMovesPerLayout; }, 40));
        EXPECT_EQ(board->layoutIndex, layout);
        EXPECT_EQ(board->columns, DemoGame().Layout().columns);
        EXPECT_EQ(board->minGroup, DemoGame().Layout().minGroup);
        ExpectBoardReadAsShown();
    }
    EXPECT_EQ(gamesOver, 0);
    // Every move the game took came from the assistant.
    EXPECT_LE(gameMoves, assistantMoves);
}

// The display scales desktops offer (Windows, GNOME, KDE), as a browser
// draws the game at them: the game is found, the scale measured, the board
// read as the game holds it (with the next-row counter) and moves played that
// the game takes. At 175 % a message window (told by a one-pixel button edge)
// and the score screen with its dark button (found by its scaled edge) are
// passed by pressing their buttons.
TEST_F(InProcessPlayTest, FindsReadsAndPlaysTheGameAtEveryDisplayScale) {
    desktop.SetPrimaryScreenSize(platform::Size{1600, 1200});
    // The deep search's read takes the next-row counter too.
    board->strategy = SearchStrategy::Deep;
    ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 20));
    for (const int percent : {100, 125, 150, 175, 200}) {
        SCOPED_TRACE(percent);
        const double scale = percent / 100.0;
        const sim::FakeGameWindow::Options defaults;
        const int width = 2 * defaults.gameOffset.x + sim::ScaledLength(sim::geo::kAreaWidth, scale);
        const int height = defaults.gameOffset.y + sim::ScaledLength(sim::geo::kAreaHeight, scale) + 60;
        const platform::WindowHandle window = OpenGameWindow(Rect{20, 10, 20 + width, 10 + height}, scale);
        const auto placedAtScale = [&] {
            const std::optional<GameMapping> mapping = executor->placement.Mapping();
            return executor->placement.gameWindow.load() == window && mapping && mapping->Scale().percent == percent;
        };
        ASSERT_TRUE(RunUntil([&] { return placedAtScale() && board->boardValid; }, 12));
        const std::optional<GameMapping> mapping = executor->placement.Mapping();
        ASSERT_TRUE(mapping.has_value());
        const Point anchorOnScreen = game->ScreenPoint(game_geometry::kAnchor);
        EXPECT_EQ(mapping->Anchor(), (Point{anchorOnScreen.x - 20, anchorOnScreen.y - 10}));
        ExpectBoardReadAsShown();

        const int movesBefore = gameMoves;
        EXPECT_TRUE(RunUntil([&] { return gameMoves >= movesBefore + 2; }, 8));
        EXPECT_LE(gameMoves, assistantMoves);
        if (percent != 175) {
            continue;
        }
        for (const Screen screen : {Screen::LevelIntro, Screen::ScoreDark}) {
            SCOPED_TRACE(sim::ScreenName(screen));
            DemoGame().ShowScreen(screen);
            EXPECT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 6));
        }
    }
}

// A game whose scale cannot be measured is neither read nor played, and
// nothing is clicked: drawn at four thirds (between whole percents, where
// positions away from the anchor would be off by pixels) the status says
// so; drawn pixelated (image-rendering: pixelated) the anchor is not taken.
TEST_F(InProcessPlayTest, AGameWhoseScaleCannotBeMeasuredIsNeitherReadNorPlayed) {
    struct Case {
        const char* name;
        double scale;
        sim::Filtering filtering;
        const char* status;
    };
    const Case cases[] = {{"four thirds", 4.0 / 3.0, sim::Filtering::Smooth, "Scale not measured"},
                          {"pixelated", 1.5, sim::Filtering::Pixelated, "Waiting"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGameWindow(Rect{0, 0, 1000, 820}, c.scale, c.filtering);
        // The sweep reaches the anchor's quarter of the window by the second cycle.
        // Lower case while the browser's zoom reset is due.
        std::set<std::string> statuses;
        for (int cycle = 0; cycle < 3; ++cycle) {
            WorkerCycle();
            std::string status = board->statusText.Get();
            if (!status.empty()) {
                status[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(status[0])));
            }
            statuses.insert(status);
        }
        EXPECT_TRUE(statuses.contains(c.status));
        EXPECT_FALSE(executor->placement.Mapping().has_value());
        EXPECT_TRUE(desktop.MouseRecords().empty());
        EXPECT_EQ(CurrentScreen(), Screen::Splash);
    }
}

// The well of a game that used to stall: the tallest column's bottom piece is
// pinned, and the other two pieces join nothing wherever they go, so the
// search ends in the escape move, which drags the pinned piece.
sim::Well PinnedEscapeWell(const sim::Game& game) {
    sim::Well well(game.Layout().columns, game.Layout().minGroup);
    well.At(0, 0) = {sim::Kind::Green};
    well.At(1, 0) = {sim::Kind::Yellow};
    well.At(2, 0) = {sim::Kind::Orange, false, true};
    well.At(0, 1) = {sim::Kind::Blue};
    well.At(0, 2) = {sim::Kind::Red};
    return well;
}

TEST_F(InProcessPlayTest, APinnedEscapeStallsTheUnfilteredSearchButNotTheClassicOrDeep) {
    for (const SearchStrategy strategy : {SearchStrategy::Unfiltered, SearchStrategy::Classic, SearchStrategy::Deep}) {
        SCOPED_TRACE(std::string(StrategyName(strategy)));
        board->strategy = strategy;
        ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing && !DemoGame().Busy(); }, 20));
        DemoGame().SetWell(PinnedEscapeWell(DemoGame()));
        const int movesBefore = gameMoves;
        for (int cycle = 0; cycle < 5; ++cycle) {
            WorkerCycle();
        }
        if (strategy == SearchStrategy::Unfiltered) {
            EXPECT_EQ(gameMoves, movesBefore) << "the game refuses the same drag again and again";
        } else {
            EXPECT_GE(gameMoves, movesBefore + 3);
            EXPECT_FALSE(board->stuck);
        }
    }
}

// Two pinned pieces: nothing on the board can be picked up.
sim::Well WellWithoutAMove(const sim::Game& game) {
    sim::Well well(game.Layout().columns, game.Layout().minGroup);
    well.At(0, 0) = {sim::Kind::Blue, false, true};
    well.At(0, 1) = {sim::Kind::Green, false, true};
    return well;
}

TEST_F(InProcessPlayTest, WithNoMoveLeftANewGameStartsThroughThePauseScreenOrPlayStops) {
    for (const bool newGameIfStuck : {true, false}) {
        SCOPED_TRACE(newGameIfStuck);
        board->newGameIfStuck = newGameIfStuck;
        board->stuck = false;
        ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing && !DemoGame().Busy(); }, 20));
        DemoGame().SetWell(WellWithoutAMove(DemoGame()));
        const int gamesPlayed = DemoGame().GamesPlayed();
        WorkerCycle();
        if (newGameIfStuck) {
            EXPECT_FALSE(board->stuck);
            EXPECT_EQ(CurrentScreen(), Screen::NewGamePrompt);
            EXPECT_EQ(board->statusText.Get(), "Starting new game");
            // The next read answers the prompt, and the new game is played.
            const int movesBefore = gameMoves;
            EXPECT_TRUE(
                RunUntil([&] { return DemoGame().GamesPlayed() > gamesPlayed && gameMoves > movesBefore; }, 20));
        } else {
            EXPECT_TRUE(board->stuck);
            EXPECT_EQ(board->statusText.Get(), "Stuck: no move left");
            EXPECT_EQ(CurrentScreen(), Screen::Playing) << "nothing was pressed";
            EXPECT_EQ(DemoGame().GamesPlayed(), gamesPlayed);
        }
    }
}

TEST_F(InProcessPlayTest, CatchesLoosePiecesAndPassesTheMessageWindows) {
    ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 20));
    DemoGame().StartLooseRound();
    ASSERT_TRUE(RunUntil([&] { return CurrentScreen() != Screen::LooseRound; }, 80));
    EXPECT_EQ(CurrentScreen(), Screen::BonusResult);
    EXPECT_GT(caught, 0);
    // OK on the result moves on to the next level's message, and on to play.
    EXPECT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 10));
    EXPECT_GT(DemoGame().Level(), 1);
}

TEST_F(InProcessPlayTest, LosesAGameReachesTheScoreScreenAndPlaysAgain) {
    // A new row after every move from the first level on: the game is soon lost.
    DemoGame().SetNewRowEvery(1);
    ASSERT_TRUE(RunUntil([&] { return gamesOver > 0; }, 60));
    EXPECT_EQ(DemoGame().GamesPlayed(), 1);
    EXPECT_TRUE(RunUntil([&] { return board->scoreScreenShown.load(); }, 5));
    EXPECT_EQ(board->statusText.Get(), "Showing Score");
    EXPECT_TRUE(RunUntil([&] { return DemoGame().GamesPlayed() == 2 && CurrentScreen() == Screen::Playing; }, 10));
    EXPECT_FALSE(board->gameOverSeen.load());
    EXPECT_LE(gameMoves, assistantMoves);
}

TEST_F(InProcessPlayTest, EveryScoreScreenFormLeadsToANewGame) {
    ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 20));
    ASSERT_TRUE(RunUntil([&] { return gameMoves > 0; }, 10));
    for (Screen form : {Screen::ScoreUpper, Screen::ScoreLower, Screen::ScoreDark}) {
        SCOPED_TRACE(sim::ScreenName(form));
        const int gamesPlayed = DemoGame().GamesPlayed();
        DemoGame().ShowScreen(form);
        EXPECT_TRUE(RunUntil([&] { return DemoGame().GamesPlayed() > gamesPlayed; }, 10));
        EXPECT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 10));
        EXPECT_FALSE(board->gameOverSeen.load());
    }
}

TEST_F(InProcessPlayTest, ShowModeNeverSendsInput) {
    for (int cycle = 0; cycle < 8; ++cycle) {
        board->playFlag = false;
        player->FindAndPlayMove();
        clock.Sleep(kCyclePeriodMs);
    }
    EXPECT_EQ(CurrentScreen(), Screen::Splash);
    EXPECT_EQ(board->statusText.Get(), "Showing Splash");
    // No mouse input at all; the only keys are the browser's zoom reset,
    // which goes out once when a browser window is found, in either mode.
    EXPECT_TRUE(desktop.MouseRecords().empty());
    std::vector<platform::KeyInput> keys;
    for (const platform::LoggedInput& input : desktop.InputLog()) {
        if (input.Key() != nullptr) {
            keys.push_back(*input.Key());
        }
    }
    EXPECT_EQ(keys, (std::vector<platform::KeyInput>{{0x11, false}, {0x30, false}, {0x30, true}, {0x11, true}}));
}

TEST_F(InProcessPlayTest, SurvivesTheWindowMovingMinimisedAndReopened) {
    ASSERT_TRUE(RunUntil([&] { return CurrentScreen() == Screen::Playing; }, 20));
    ASSERT_TRUE(RunUntil([&] { return gameMoves >= 2; }, 10));

    desktop.MoveWindow(game->Handle(), Rect{60, 30, 860, 680});
    int moves = gameMoves;
    EXPECT_TRUE(RunUntil([&] { return gameMoves > moves; }, 10));

    desktop.SetMinimised(game->Handle(), true);
    moves = gameMoves;
    for (int cycle = 0; cycle < 3; ++cycle) {
        WorkerCycle();
    }
    EXPECT_EQ(gameMoves, moves);
    EXPECT_EQ(board->statusText.Get(), "Waiting");
    desktop.SetMinimised(game->Handle(), false);
    EXPECT_TRUE(RunUntil([&] { return gameMoves > moves; }, 12));

    const platform::WindowHandle reopened = OpenGameWindow(Rect{100, 100, 900, 750});
    moves = gameMoves;
    EXPECT_TRUE(RunUntil([&] { return gameMoves > moves; }, 12));
    EXPECT_EQ(executor->placement.gameWindow.load(), reopened);
    EXPECT_LE(gameMoves, assistantMoves);
}

}  // namespace
}  // namespace quibblo
