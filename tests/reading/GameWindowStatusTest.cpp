/*
 * Follows the status text, the remembered window and the zoom reset keys while no game picture has
 * been found. The windows show a plain light page, so the anchor search misses and the code stays
 * in its waiting states. EnsureGameWindow settles which window is used and keeps it in the
 * executor's placement; LocateAnchor then searches that window and, when the conditions hold,
 * sends the browser its zoom reset. Time passes on the virtual clock, so the delays cost no real
 * waiting.
 */
#include <gtest/gtest.h>

#include "ReadingFixture.h"

namespace quibblo {
namespace {

using platform::kNoWindow;
using platform::Rect;

// Inheriting the fixture gives the tests its members directly. Tests that loop over cases build
// their own ReadingFixture for each case instead, since window, clock and pending reset would
// otherwise carry over.
class GameWindowStatusTest : public ::testing::Test, protected testing::ReadingFixture {};

TEST_F(GameWindowStatusTest, WithoutAnyCandidateTheGameIsNotFound) {
    EXPECT_FALSE(reader->EnsureGameWindow());
    EXPECT_EQ(board->statusText.Get(), "Game not found");
    EXPECT_EQ(executor->placement.gameWindow.load(), kNoWindow);
}

TEST_F(GameWindowStatusTest, FoundWindowWithoutAnchorWaitsAndIsKept) {
    const auto window = AddWindow("Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    EXPECT_TRUE(reader->EnsureGameWindow());
    EXPECT_EQ(executor->placement.gameWindow.load(), window);
    EXPECT_EQ(executor->placement.lastGameWindow.load(), window);
    EXPECT_EQ(board->statusText.Get(), "Waiting");

    // Kept while it exists, even hidden: no new search.
    AddWindow("Other", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    // By now "Other" is in front and a valid candidate, while the hidden window would fail the
    // filter. A new search would therefore change the handle.
    desktop.SetVisible(window, false);
    EXPECT_TRUE(reader->EnsureGameWindow());
    EXPECT_EQ(executor->placement.gameWindow.load(), window);
}

TEST_F(GameWindowStatusTest, HiddenLastWindowStillExistingMeansWaiting) {
    const auto window = AddWindow("Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    ASSERT_TRUE(reader->EnsureGameWindow());
    // Clearing gameWindow forces a new search but leaves lastGameWindow set. The minimised window
    // is no candidate, so the search fails; that the last window still exists makes the difference
    // between "Waiting" and "Game not found".
    executor->placement.gameWindow = kNoWindow;
    desktop.SetMinimised(window, true);
    EXPECT_FALSE(reader->EnsureGameWindow());
    EXPECT_EQ(board->statusText.Get(), "Waiting");

    desktop.CloseWindow(window);
    EXPECT_FALSE(reader->EnsureGameWindow());
    EXPECT_EQ(board->statusText.Get(), "Game not found");
}

// Lower case says that a browser's zoom reset is still due; a window that is
// no browser (the demo game's own) never gets one, so it says "Waiting".
TEST(GameWindowStatus, AnchorSearchWithoutGameWaitsInLowerCaseOnlyWhileABrowsersZoomResetIsDue) {
    struct Case {
        const char* className;
        const char* status;
    };
    const Case cases[] = {{"Chrome_WidgetWin_1", "waiting"}, {"quibblo-sim", "Waiting"}};
    for (const Case& c : cases) {
        testing::ReadingFixture f;
        f.AddWindow("Game", c.className, Rect{0, 0, 800, 600});
        EXPECT_FALSE(f.player->FindAndPlayMove());
        // The flag is set for both classes, so the flag alone does not decide the letter case of
        // the status; the window's class counts as well.
        EXPECT_TRUE(f.reader->gameScreen.zoomResetPending) << c.className;
        EXPECT_EQ(f.board->statusText.Get(), c.status) << c.className;
        EXPECT_EQ(f.executor->placement.gameAnchor.load(), platform::Point{});
    }
}

// One combination of window system, class, foreground state and waiting time, with whether the
// keys must be sent.
struct ZoomCase {
    const char* name;
    platform::WindowSystem system;
    const char* className;
    bool foreground;
    std::uint32_t waitMs;
    bool sent;
};

TEST_F(GameWindowStatusTest, ZoomResetGoesOnlyToABrowserInFrontAfterThreeSeconds) {
    const ZoomCase cases[] = {
        {"browser in front after 3 s", platform::WindowSystem::Windows, "Chrome_WidgetWin_1", true, 3000, true},
        {"X11 Firefox", platform::WindowSystem::X11, "Navigator.firefox", true, 3000, true},
        {"too early", platform::WindowSystem::Windows, "MozillaWindowClass", true, 2999, false},
        {"in the background", platform::WindowSystem::Windows, "IEFrame", false, 60000, false},
        {"no browser", platform::WindowSystem::Windows, "SomeGameClient", true, 3000, false},
        {"store frame without Edge child", platform::WindowSystem::Windows, "ApplicationFrameWindow", true, 3000,
         false},
    };
    for (const ZoomCase& c : cases) {
        testing::ReadingFixture f;
        f.desktop.SetWindowSystem(c.system);
        const auto window = f.AddWindow("Game", c.className, Rect{0, 0, 800, 600});
        if (c.foreground) {
            f.desktop.BringToForeground(window);
        }
        // The first call comes before the wait and the next after it, so 2999 ms falls just short
        // and 3000 ms is enough. The third call would show a repeated reset as extra keys.
        f.reader->gameScreen.LocateAnchor();
        f.clock.Advance(c.waitMs);
        f.reader->gameScreen.LocateAnchor();
        f.reader->gameScreen.LocateAnchor();
        std::vector<platform::KeyInput> keys;
        // The log holds mouse input too; Key() is null for those entries.
        for (const platform::LoggedInput& input : f.desktop.InputLog()) {
            if (input.Key() != nullptr) {
                keys.push_back(*input.Key());
            }
        }
        // Ctrl down, 0 down, 0 up, Ctrl up, as virtual-key codes: the browser shortcut for normal
        // zoom. Ctrl must enclose the 0, and both must be released.
        const std::vector<platform::KeyInput> expected =
            c.sent ? std::vector<platform::KeyInput>{{0x11, false}, {0x30, false}, {0x30, true}, {0x11, true}}
                   : std::vector<platform::KeyInput>{};
        EXPECT_EQ(keys, expected) << c.name;
    }
}

TEST_F(GameWindowStatusTest, ZoomResetWaitsForTheForegroundAndComesOncePerWindow) {
    // A frame of this class counts as a browser through its child titled with Microsoft Edge; the
    // table above has the same frame without the child, which gets no keys.
    const auto frame = AddWindow("Game", "ApplicationFrameWindow", Rect{0, 0, 800, 600});
    platform::FakeWindowSetup child;
    child.title = "Game - Microsoft Edge";
    child.className = "Intermediate";
    child.outer = Rect{0, 0, 800, 600};
    child.parent = frame;
    desktop.AddWindow(child);

    reader->gameScreen.LocateAnchor();
    clock.Advance(60000);
    reader->gameScreen.LocateAnchor();
    // Sixty seconds is far beyond the delay, but in the background the keys would reach another
    // window. The reset stays pending instead of lapsing.
    EXPECT_TRUE(desktop.InputLog().empty());
    EXPECT_TRUE(reader->gameScreen.zoomResetPending);

    desktop.BringToForeground(frame);
    reader->gameScreen.LocateAnchor();
    reader->gameScreen.LocateAnchor();
    // No further wait is needed once the frame is in front. Two calls together log four inputs,
    // one key sequence, so the reset is not repeated.
    EXPECT_EQ(desktop.InputLog().size(), 4U);
    EXPECT_FALSE(reader->gameScreen.zoomResetPending);
}

}  // namespace
}  // namespace quibblo
