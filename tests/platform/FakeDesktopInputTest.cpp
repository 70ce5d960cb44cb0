/*
 * Checks how the in-memory desktop reacts to injected mouse and keyboard records: where the cursor
 * ends up, which keys count as held, and what is logged. A sent record takes effect on the
 * desktop, is stored with the clock's time and the resulting cursor, and is handed to the input
 * hook if one is set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::platform {
namespace {

// The normalisation the engine applies to an absolute move.
int Normalised(int coordinate, int pixels) { return static_cast<int>(65535.0 / (pixels - 1) * coordinate); }

// Normalised cuts off the fraction, so the desktop must not do the same on the way back. For x =
// 957 on 1920 pixels it gives 32682, which maps back to about 956.996; cutting that off would land
// on 956.
TEST(FakeDesktopInput, AbsoluteMovesMapBackToTheExactPixel) {
    struct Case {
        Size screen;
        Point target;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0}},  {{1920, 1080}, {1919, 1079}}, {{1920, 1080}, {957, 541}},
        {{1024, 768}, {1, 767}}, {{3840, 2160}, {3839, 1}},    {{800, 600}, {399, 299}},
    };
    for (const Case& c : cases) {
        // A new desktop for each case, so a cursor left by the previous one cannot make a check
        // pass.
        FakeDesktop desktop;
        desktop.SetPrimaryScreenSize(c.screen);
        desktop.SendMouseInput({Normalised(c.target.x, c.screen.width), Normalised(c.target.y, c.screen.height),
                                MouseFlag::Move | MouseFlag::Absolute});
        EXPECT_EQ(desktop.CursorPosition(), c.target) << c.screen.width << "x" << c.screen.height;
    }
}

TEST(FakeDesktopInput, RelativeMovesStayOnTheScreen) {
    FakeDesktop desktop;
    desktop.SetPrimaryScreenSize({100, 100});
    desktop.SetCursorPosition({50, 50});
    desktop.SendMouseInput({-10, 5, MouseFlag::Move});
    EXPECT_EQ(desktop.CursorPosition(), (Point{40, 55}));
    // From (40, 55) this would reach (540, -445); each axis is held separately to 0 to 99.
    desktop.SendMouseInput({500, -500, MouseFlag::Move});
    EXPECT_EQ(desktop.CursorPosition(), (Point{99, 0}));
}

TEST(FakeDesktopInput, ButtonRecordsPressAndReleaseThePhysicalButton) {
    FakeDesktop desktop;
    const struct {
        std::uint32_t down, up;
        int key;
    } buttons[] = {{MouseFlag::LeftDown, MouseFlag::LeftUp, VirtualKey::LeftButton},
                   {MouseFlag::RightDown, MouseFlag::RightUp, VirtualKey::RightButton},
                   {MouseFlag::MiddleDown, MouseFlag::MiddleUp, VirtualKey::MiddleButton}};
    for (const auto& b : buttons) {
        // Away from (0, 0), so that a press wrongly treated as a move to its zero coordinates
        // would be noticed.
        desktop.SetCursorPosition({7, 8});
        desktop.SendMouseInput({0, 0, b.down});
        EXPECT_TRUE(desktop.IsKeyDown(b.key));
        EXPECT_EQ(desktop.CursorPosition(), (Point{7, 8})) << "a press without the move flag does not move";
        desktop.SendMouseInput({0, 0, b.up});
        EXPECT_FALSE(desktop.IsKeyDown(b.key));
    }
    desktop.SetKeyDown(VirtualKey::Control, true);
    EXPECT_TRUE(desktop.IsKeyDown(VirtualKey::Control));
    // The second field set to true means release, so this lets go of the key that SetKeyDown
    // pressed.
    desktop.SendKeyInput({VirtualKey::Control, true});
    EXPECT_FALSE(desktop.IsKeyDown(VirtualKey::Control));
    desktop.SetButtonsSwapped(true);
    EXPECT_TRUE(desktop.ButtonsSwapped());
}

TEST(FakeDesktopInput, LogsEveryRecordWithItsTimeAndPassesItToTheHook) {
    VirtualClock clock(1000);
    FakeDesktop desktop(clock);
    desktop.SetPrimaryScreenSize({101, 101});
    std::vector<Point> hookedCursors;
    // The cursor in the logged input is the position after the record has been applied, hence the
    // hook already sees (100, 0) for the first move.
    desktop.SetInputHook([&](const LoggedInput& input) {
        hookedCursors.push_back(input.cursor);
        // A hook may call back into the desktop, as a simulated game does.
        EXPECT_EQ(desktop.CursorPosition(), input.cursor);
    });

    // 65535 is the far end of the absolute range, which on 101 pixels is column 100.
    desktop.SendMouseInput({65535, 0, MouseFlag::Move | MouseFlag::Absolute});
    clock.Sleep(265);
    desktop.SendMouseInput({0, 0, MouseFlag::LeftDown});
    desktop.SendKeyInput({VirtualKey::Digit0, false});

    const std::vector<LoggedInput> log = desktop.InputLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].time, 1000u);
    EXPECT_EQ(log[1].time, 1265u);
    EXPECT_EQ(log[2].time, 1265u);
    // Mouse and Key return pointers, so each is checked before it is dereferenced.
    ASSERT_NE(log[1].Mouse(), nullptr);
    EXPECT_EQ(*log[1].Mouse(), (MouseInput{0, 0, MouseFlag::LeftDown}));
    ASSERT_NE(log[2].Key(), nullptr);
    EXPECT_EQ(*log[2].Key(), (KeyInput{VirtualKey::Digit0, false}));
    // The click and the key press do not move the cursor, yet they carry its current position as
    // well.
    EXPECT_EQ(hookedCursors, (std::vector<Point>{{100, 0}, {100, 0}, {100, 0}}));
    // The key record is left out of this list.
    EXPECT_EQ(desktop.MouseRecords().size(), 2u);

    desktop.ClearInputLog();
    EXPECT_TRUE(desktop.InputLog().empty());
}

}  // namespace
}  // namespace quibblo::platform
