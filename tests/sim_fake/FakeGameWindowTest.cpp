/*
 * Drives a fake game window through a simulated desktop and checks both directions of the link.
 * Pixels go from the game's rendered image to the composed desktop, and mouse records go from the
 * desktop to the game. The fixture's clock, desktop, game and window work on one shared state, so
 * a test moves the cursor, sends button records and then reads the effect straight from the game.
 * Positions are given in game coordinates and turned into desktop ones by the window.
 */
#include "sim/fake/FakeGameWindow.h"

#include <gtest/gtest.h>

#include "platform/fake/VirtualClock.h"
#include "sim/Geometry.h"
#include "sim/Renderer.h"

namespace quibblo::sim {
namespace {

namespace MouseFlag = platform::MouseFlag;
using platform::Point;

class FakeGameWindowTest : public ::testing::Test {
protected:
    FakeGameWindowTest() : desktop(clock), game(5, [this] { return clock.TickCount(); }), window(desktop, game) {
        desktop.SetPrimaryScreenSize({1280, 1024});
    }

    void ClickGame(int x, int y) {
        desktop.SetCursorPosition(window.ScreenPoint({x, y}));
        desktop.SendMouseInput({0, 0, MouseFlag::LeftDown});
        desktop.SendMouseInput({0, 0, MouseFlag::LeftUp});
    }

    // Members are built in this order: the desktop takes the clock, the game's tick callback reads
    // it, and the window needs both desktop and game.
    platform::VirtualClock clock{1000};
    platform::FakeDesktop desktop;
    Game game;
    FakeGameWindow window;
};

TEST_F(FakeGameWindowTest, TheWindowShowsTheGamesPictureAtItsOffset) {
    const Image expected = Render(game);
    const Point origin = window.ScreenPoint({0, 0});
    for (const Pt p : {geo::kAnchorCentre, Pt{300, 364}, Pt{0, 0}, Pt{699, 499}}) {
        const Rgb c = expected.Get(p.x, p.y);
        // Red sits in the lowest byte and blue in the third, so red 0x11, green 0x22, blue 0x33
        // gives 0x332211.
        const std::uint32_t colourRef = static_cast<std::uint32_t>(RedOf(c)) |
                                        (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
                                        (static_cast<std::uint32_t>(BlueOf(c)) << 16);
        EXPECT_EQ(desktop.ComposedPixel({origin.x + p.x, origin.y + p.y}), colourRef) << p.x << "," << p.y;
    }
    const auto info = desktop.Window(window.Handle());
    ASSERT_TRUE(info.has_value());
    // The board reader's capture ends 20 pixels above the window's bottom
    // edge; the game's lowest row must lie above it.
    EXPECT_LT(origin.y + geo::kBoardTop + geo::kCellPitch * geo::kRows, info->outer.bottom - 20);
}

TEST_F(FakeGameWindowTest, InputRecordsReachTheGameInGameAreaCoordinates) {
    ClickGame(300, 364);
    EXPECT_EQ(game.CurrentScreen(), Screen::LevelIntro);
    ClickGame(292, 354);
    ASSERT_EQ(game.CurrentScreen(), Screen::Playing);

    Well w(game.Layout().columns, game.Layout().minGroup);
    w.At(0, 0) = {Kind::Red};
    w.At(0, 1) = {Kind::Green};
    game.SetWell(w);
    // Drops the events gathered so far, so the final comparison sees only the drag.
    game.TakeEvents();
    const int left = game.Layout().boardLeft;
    desktop.SetCursorPosition(window.ScreenPoint({left + 17, 400}));
    desktop.SendMouseInput({0, 0, MouseFlag::LeftDown});
    desktop.SetCursorPosition(window.ScreenPoint({left + sim::geo::kCellPitch * 3 + 17, 400}));
    desktop.SendMouseInput({0, 0, MouseFlag::LeftUp});
    EXPECT_EQ(game.TakeEvents(), std::vector<std::string>{"move 0-3"});
}

TEST_F(FakeGameWindowTest, APressOutsideTheWindowIsNotAGamePress) {
    desktop.SetCursorPosition({5, 5});
    desktop.SendMouseInput({0, 0, MouseFlag::LeftDown});
    // The release lands where a full click leaves the splash screen, so a release alone must not
    // count.
    desktop.SetCursorPosition(window.ScreenPoint({300, 364}));
    desktop.SendMouseInput({0, 0, MouseFlag::LeftUp});
    EXPECT_EQ(game.CurrentScreen(), Screen::Splash);
}

}  // namespace
}  // namespace quibblo::sim
