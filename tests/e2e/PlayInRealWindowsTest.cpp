// quibblo-play against the demo game in real windows: a private X server
// with openbox, the game as a separate program among other windows, input
// through XTEST. The game's event lines say what really happened in it.

// gtest before Xlib, whose macros clash with its names.
#include "e2e/GameDesktop.h"
#include "tools/quibblo-play/PlayOptions.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quibblo::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class PlayInRealWindowsTest : public GameDesktopTest {};

// A new row after every move makes a game end within a minute or so; seed 5
// is a game that the search loses by a full well, not by a stalemate.
TEST_F(PlayInRealWindowsTest, PlaysFromTheSplashScreenToTheScoreScreen) {
    OpenOtherWindows();
    StartGame({"--seed", "5", "--row-every", "1"});
    StartPlay({"--play", "--speed", "200", "--no-play-again"});

    ASSERT_TRUE(game_->WaitForLines("screen playing", 1, kShortWait)) << "the splash screen was not passed";
    ASSERT_TRUE(game_->WaitForLines("move ", 3, kLongWait)) << "no moves reached the game";
    ASSERT_TRUE(game_->WaitForLines("gameover ", 1, seconds(120))) << "the game did not end";
    ASSERT_TRUE(play_->WaitForLines("status Showing Score", 1, kShortWait));

    // The status is printed as the console samples it, so a splash passed
    // between two samples leaves no line of its own; the game's own lines
    // show that it showed the splash screen, and it left it for the board.
    EXPECT_GE(game_->CountLines("screen splash"), 1);
    EXPECT_GE(play_->CountLines("move "), 3);
    // Without another game wanted, automatic play ends at the score screen.
    ExpectCleanEnd(*play_, "stopped score screen");

    // Every line says what the help says it says: the demo game's window is
    // no browser, so no zoom reset is due and "waiting" never shows in lower
    // case; each move's stage is one the help explains.
    const std::vector<std::string> lines = play_->Lines();
    EXPECT_EQ(lines.front(), "started play");
    EXPECT_EQ(play_->CountLines("status waiting"), 0) << play_->Transcript();
    const std::string help = play_tool::kPlayUsage;
    for (const std::string& line : lines) {
        if (line.rfind("move ", 0) == 0) {
            const std::string stage = line.substr(line.rfind(' ') + 1);
            EXPECT_NE(help.find("\n  " + stage + " "), std::string::npos) << line;
        }
    }
}

// The demo game drawn at 150 %, as a browser draws a page on a display
// scaled to 150 %: found at that scale, read and played.
TEST_F(PlayInRealWindowsTest, PlaysTheGameDrawnAtADisplayScale) {
    StartGame({"--seed", "1", "--scale", "1.5"});
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(game_->WaitForLines("screen playing", 1, kLongWait)) << "the splash screen was not passed";
    ASSERT_TRUE(game_->WaitForLines("move ", 3, kLongWait)) << "no moves reached the game";
    // quibblo-play prints a move once its drag has ended, after the game took it.
    EXPECT_TRUE(play_->WaitForLines("move ", 3, kShortWait));
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
}

// The deep search sees in a real window what the solver benchmark gives it
// in-process (the board, the layout, the markers, the next-row counter), so
// it plays the same moves. Compared up to the first loose-piece round, whose
// timing draws on the game's dice.
TEST_F(PlayInRealWindowsTest, DeepSearchPlaysTheBenchmarksMoves) {
    constexpr int kMoves = 20;
    auto bench = OutputProcess::Start({QUIBBLO_SOLVER_BENCH_PATH, "--games", "1", "--seed", "3", "--threads", "1",
                                       "--policy", "deep", "--max-moves", std::to_string(kMoves), "--moves"},
                                      {});
    ASSERT_NE(bench, nullptr);
    ASSERT_EQ(bench->WaitForExit(kLongWait), 0) << bench->Transcript();
    std::vector<std::string> expected;
    for (const std::string& line : bench->Lines()) {
        if (line.rfind("moves deep 3 ", 0) == 0) {
            std::istringstream words(line.substr(13));
            for (std::string move; words >> move;) {
                expected.push_back("move " + move);
            }
        }
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kMoves)) << bench->Transcript();

    StartGame({"--seed", "3"});
    StartPlay({"--play", "--speed", "200", "--strategy", "deep"});
    ASSERT_TRUE(game_->WaitForLines("move ", kMoves, seconds(90))) << game_->Transcript();
    std::vector<std::string> played;
    for (const std::string& line : game_->Lines()) {
        if (line.rfind("move ", 0) == 0 && played.size() < expected.size()) {
            played.push_back(line);
        }
    }
    EXPECT_EQ(played, expected);
    EXPECT_EQ(play_->CountLines("status Move "), 0) << "no move was refused";
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
}

TEST_F(PlayInRealWindowsTest, ShowModeSendsNoInputToTheGame) {
    OpenOtherWindows();
    StartGame({"--seed", "1"});
    // Play up to the board, then stop with Ctrl+C's signal.
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kLongWait));
    ExpectCleanStop(*play_, SIGINT, "stopped SIGINT");
    std::this_thread::sleep_for(seconds(1));  // the game finishes animating the last move
    const std::size_t before = game_->LineCount();

    StartPlay({"--hint", "--speed", "200"});
    ASSERT_TRUE(play_->WaitForLines("hint ", 1, kShortWait)) << "no hint was shown";
    std::this_thread::sleep_for(seconds(2));
    EXPECT_EQ(game_->CountLines("move ", before), 0);
    EXPECT_EQ(game_->CountLines("screen ", before), 0);
    EXPECT_EQ(play_->CountLines("move "), 0);
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
}

TEST_F(PlayInRealWindowsTest, HoldingThePrimaryButtonThreeSecondsStopsPlay) {
    OpenOtherWindows();
    StartGame({"--seed", "1"});
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(game_->WaitForLines("move ", 2, kLongWait));

    // On the bare desktop, away from every window. A drag in progress
    // releases the button at its end, so the press is repeated until it
    // holds after the longest drag.
    MovePointer(1270, 1010);
    for (int attempt = 0; attempt < 5; ++attempt) {
        SetPrimaryButton(true);
        std::this_thread::sleep_for(milliseconds(1500));
        if (PrimaryButtonDown()) {
            break;
        }
    }
    ASSERT_TRUE(PrimaryButtonDown());
    const std::size_t held = game_->LineCount();
    ASSERT_TRUE(play_->WaitForExit(seconds(8)).has_value()) << "play did not stop";
    const bool stillDown = PrimaryButtonDown();
    SetPrimaryButton(false);
    EXPECT_TRUE(stillDown) << "the user's own press was released";
    EXPECT_EQ(game_->CountLines("move ", held), 0) << "a move was played while the button was held";
    ExpectCleanEnd(*play_, "stopped button held");
}

TEST_F(PlayInRealWindowsTest, FollowsAMovedWindowAndStopsWhenItIsMinimised) {
    OpenOtherWindows();
    StartGame({"--seed", "1"});
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(game_->WaitForLines("move ", 2, kLongWait));

    const platform::Rect before = GameWindowInfo()->outer;
    XMoveWindow(client_->display(), gameWindow_, 20, 300);
    client_->Sync();
    ASSERT_TRUE(TestClient::WaitUntil([&] { return GameWindowInfo()->outer.top != before.top; }));
    EXPECT_TRUE(game_->WaitForLines("move ", 2, kLongWait, game_->LineCount())) << "no moves after the move";

    XIconifyWindow(client_->display(), gameWindow_, DefaultScreen(client_->display()));
    client_->Sync();
    ASSERT_TRUE(TestClient::WaitUntil([&] { return GameWindowInfo()->minimised; }));
    ExpectCleanEnd(*play_, "stopped game window gone");
}

// Started before the game: it says so once, waits, and plays once the
// game's window appears.
TEST_F(PlayInRealWindowsTest, WaitsForTheGameAndThenPlays) {
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(play_->WaitForLines("status Game not found", 1, kShortWait));
    std::this_thread::sleep_for(seconds(2));
    EXPECT_EQ(play_->CountLines("status "), 1);
    EXPECT_FALSE(play_->WaitForExit(milliseconds(0)).has_value()) << "quibblo-play ended without a game";

    StartGame({"--seed", "1"});
    EXPECT_TRUE(game_->WaitForLines("move ", 1, kLongWait)) << "no moves once the game appeared";
    ExpectCleanStop(*play_, SIGHUP, "stopped SIGHUP");
}

// A window raised over the board takes no drag: covered cells read as empty,
// but nothing is sent to the points the other window covers. Once it goes,
// play goes on.
TEST_F(PlayInRealWindowsTest, NoDragsIntoAWindowRaisedOverTheGame) {
    StartGame({"--seed", "1"});
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kLongWait));

    // Everything below the top two rows of the well; the anchor stays in view.
    const platform::Rect area = GameAreaOnScreen();
    const Window cover = client_->Create({.title = "xclock",
                                          .className = "XClock",
                                          .x = area.left + 140,
                                          .y = area.top + 70,
                                          .width = 300,
                                          .height = 430,
                                          .background = client_->Colour(40, 40, 40)});
    XSelectInput(client_->display(), cover, ButtonPressMask | ButtonReleaseMask);
    client_->MapManagedAndWait(cover);
    desktop_->BringToForeground(cover);
    ASSERT_TRUE(TestClient::WaitUntil([&] { return desktop_->ForegroundWindow() == cover; }));
    std::this_thread::sleep_for(seconds(1));  // a drag under way when the cover came ends
    const std::size_t covered = game_->LineCount();

    EXPECT_TRUE(play_->WaitForLines("status Game window covered", 1, kShortWait));
    std::this_thread::sleep_for(seconds(3));
    EXPECT_EQ(game_->CountLines("move ", covered), 0) << "a move was played under the covering window";
    int presses = 0;
    XEvent event;
    while (XCheckWindowEvent(client_->display(), cover, ButtonPressMask | ButtonReleaseMask, &event)) {
        ++presses;
    }
    EXPECT_EQ(presses, 0) << "input reached the covering window";

    client_->Destroy(cover);
    EXPECT_TRUE(game_->WaitForLines("move ", 1, kLongWait, game_->LineCount())) << "play did not go on";
    ExpectCleanStop(*play_, SIGQUIT, "stopped SIGQUIT");
}

// The stop signals at random moments once the program has started (a signal
// before it watches for them ends it before it has sent anything), mid-drag
// included: each run ends cleanly with its own line and leaves no mouse
// button down on the server.
TEST_F(PlayInRealWindowsTest, StopSignalsAtRandomMomentsLeaveNoButtonDown) {
    StartGame({"--seed", "3"});
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delayMs(0, 2000);
    std::uniform_int_distribution<int> pick(0, 3);
    constexpr int kRuns = 50;
    for (int run = 0; run < kRuns; ++run) {
        const int signal = signals[pick(random)];
        const int delay = delayMs(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", SIG" + sigabbrev_np(signal) + " after " + std::to_string(delay) +
                     " ms");
        StartPlay({"--play", "--speed", "200"});
        ASSERT_TRUE(play_->WaitForLines("started play", 1, kShortWait)) << play_->Transcript();
        std::this_thread::sleep_for(milliseconds(delay));
        ExpectCleanStop(*play_, signal, std::string("stopped SIG") + sigabbrev_np(signal));
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GE(game_->CountLines("move "), 1) << "no run reached the board";
}

// A browser's window in front: its zoom is reset to 100 % once, with Ctrl+0.
TEST_F(PlayInRealWindowsTest, BrowserWindowReceivesCtrlZeroOnce) {
    OpenOtherWindows();
    const Window browser = client_->Create({.title = "Column Puzzle - Chromium",
                                            .className = "Chromium",
                                            .x = 40,
                                            .y = 40,
                                            .width = 760,
                                            .height = 600,
                                            .background = client_->Colour(255, 255, 255)});
    XSelectInput(client_->display(), browser, KeyPressMask);
    client_->MapManagedAndWait(browser);
    desktop_->BringToForeground(browser);
    ASSERT_TRUE(TestClient::WaitUntil([&] { return desktop_->ForegroundWindow() == browser; }));

    StartPlay({"--hint", "--speed", "200"});
    const KeyCode zero = XKeysymToKeycode(client_->display(), XK_0);
    int ctrlZero = 0;
    int otherKeys = 0;
    // The reset comes 3 seconds after the window was first seen.
    const auto end = std::chrono::steady_clock::now() + seconds(7);
    while (std::chrono::steady_clock::now() < end) {
        XEvent event;
        while (XCheckWindowEvent(client_->display(), browser, KeyPressMask, &event)) {
            const bool control = (event.xkey.state & ControlMask) != 0;
            (event.xkey.keycode == zero && control ? ctrlZero : otherKeys) += 1;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    EXPECT_EQ(ctrlZero, 1);
    // Control itself arrives as a key press too; nothing else does.
    EXPECT_LE(otherKeys, 1);
    EXPECT_GE(play_->CountLines("status waiting"), 1) << "lower case while the reset was due";
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
}

}  // namespace
}  // namespace quibblo::testing
