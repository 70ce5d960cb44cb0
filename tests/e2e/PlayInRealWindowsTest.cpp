// quibblo-play against the demo game in real windows: a private X server
// with openbox, the game as a separate program among other windows, input
// through XTEST. The game's event lines say what really happened in it.

// gtest before Xlib, whose macros clash with its names.
#include "e2e/GameDesktop.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <thread>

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
    StartPlay({"--play", "--speed", "200"});

    ASSERT_TRUE(game_->WaitForLines("screen playing", 1, kShortWait)) << "the splash screen was not passed";
    ASSERT_TRUE(game_->WaitForLines("move ", 3, kLongWait)) << "no moves reached the game";
    ASSERT_TRUE(game_->WaitForLines("gameover ", 1, seconds(120))) << "the game did not end";
    ASSERT_TRUE(play_->WaitForLines("status Showing Score", 1, kShortWait));

    EXPECT_GE(play_->CountLines("status Showing Splash"), 1);
    EXPECT_GE(play_->CountLines("move "), 3);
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

TEST_F(PlayInRealWindowsTest, HoldingThePrimaryButtonPausesPlay) {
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
    std::this_thread::sleep_for(seconds(3));
    const bool stillDown = PrimaryButtonDown();
    SetPrimaryButton(false);
    EXPECT_TRUE(stillDown);
    EXPECT_EQ(game_->CountLines("move ", held), 0) << "a move was played while the button was held";

    EXPECT_TRUE(game_->WaitForLines("move ", 1, kLongWait, game_->LineCount())) << "play did not resume";
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
}

TEST_F(PlayInRealWindowsTest, SurvivesTheGameWindowMovedMinimisedAndClosed) {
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
    const std::size_t minimised = game_->LineCount();
    std::this_thread::sleep_for(seconds(2));
    EXPECT_EQ(game_->CountLines("move ", minimised), 0);
    EXPECT_FALSE(play_->WaitForExit(milliseconds(0)).has_value()) << "quibblo-play ended";

    desktop_->BringToForeground(gameWindow_);
    ASSERT_TRUE(TestClient::WaitUntil([&] { return !GameWindowInfo()->minimised; }));
    EXPECT_TRUE(game_->WaitForLines("move ", 1, kLongWait, game_->LineCount())) << "no moves after the restore";

    game_.reset();
    const std::size_t closed = play_->LineCount();
    EXPECT_TRUE(play_->WaitForLines("status Game not found", 1, kShortWait, closed));
    EXPECT_FALSE(play_->WaitForExit(milliseconds(0)).has_value()) << "quibblo-play ended";
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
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
    ExpectCleanStop(*play_, SIGTERM, "stopped SIGTERM");
}

}  // namespace
}  // namespace quibblo::testing
