/*
 * Checks the exact mouse input sent for cursor moves, button presses and clicks in a window, and
 * how the button state is read back. The calls run against a fake desktop that logs each record
 * and a virtual clock that waits advance, so positions, flags and time stamps can be compared
 * without real delays. Log, cursor and clock carry over between calls within a test, so loops
 * clear the log before they look at the next result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "SentInput.h"
#include "engine/InputPrimitives.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo {
namespace {

using platform::MouseFlag::Absolute;
using platform::MouseFlag::LeftDown;
using platform::MouseFlag::LeftUp;
using platform::MouseFlag::MiddleDown;
using platform::MouseFlag::MiddleUp;
using platform::MouseFlag::Move;
using platform::MouseFlag::RightDown;
using platform::MouseFlag::RightUp;
using test::SentMouse;
using test::SentMice;
// Without Absolute, the coordinates of a move would count as relative to the cursor.
constexpr std::uint32_t kMove = Move | Absolute;
constexpr std::uint32_t kStart = 5000;

// Declaration order matters: desktop is built from clock, and input from both. The cursor starts
// at (7,9), the place a restoring click has to return to.
class InputPrimitivesTest : public ::testing::Test {
protected:
    InputPrimitivesTest() {
        desktop.SetPrimaryScreenSize({1920, 1080});
        desktop.SetCursorPosition({7, 9});
    }

    platform::WindowHandle AddWindow(platform::Rect outer) {
        platform::FakeWindowSetup setup;
        setup.outer = outer;
        return desktop.AddWindow(setup);
    }

    platform::VirtualClock clock{kStart};
    platform::FakeDesktop desktop{clock};
    InputPrimitives input{desktop, clock};
};

// On 1920 x 1080, x = 1 gives 65535 / 1919 = 34.15, sent as 34, and y = 1 gives 65535 / 1079 =
// 60.7, sent as 60. The cursor has to land on the requested pixel in spite of the truncation.
TEST_F(InputPrimitivesTest, MoveCursorToSendsOneNormalisedAbsoluteMove) {
    const std::pair<platform::Point, platform::Point> cases[] = {
        // screen point, expected dx/dy: (65535 / (size - 1)) * coordinate, truncated
        {{0, 0}, {0, 0}},
        {{1, 1}, {34, 60}},
        {{960, 540}, {32784, 32797}},
    };
    for (const auto& [point, normalised] : cases) {
        desktop.ClearInputLog();
        EXPECT_EQ(input.MoveCursorTo(point.x, point.y), 1);
        EXPECT_THAT(desktop.MouseRecords(),
                    ::testing::ElementsAre(platform::MouseInput{normalised.x, normalised.y, kMove}));
        EXPECT_EQ(desktop.CursorPosition(), point);
    }
    desktop.ClearInputLog();
    input.MoveCursorTo(1919, 1079);
    // Dividing first can leave the product just below 65535, which truncates to 65534, so both
    // values pass for the far corner.
    const platform::MouseInput corner = desktop.MouseRecords().at(0);
    EXPECT_GE(corner.dx, 65534);
    EXPECT_LE(corner.dx, 65535);
    EXPECT_GE(corner.dy, 65534);
    EXPECT_LE(corner.dy, 65535);
    EXPECT_EQ(desktop.CursorPosition(), (platform::Point{1919, 1079}));
}

// Sent records name physical buttons, so with swapped buttons the primary one has to go out as
// right and be read from the right button's key. PrimaryClick adds a press and a release with no
// wait between them.
TEST_F(InputPrimitivesTest, PrimaryButtonFollowsTheSwapSetting) {
    struct Case {
        bool swapped;
        std::uint32_t down, up;
        int primaryKey, secondaryKey;
    };
    const Case cases[] = {
        {false, LeftDown, LeftUp, platform::VirtualKey::LeftButton, platform::VirtualKey::RightButton},
        {true, RightDown, RightUp, platform::VirtualKey::RightButton, platform::VirtualKey::LeftButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swapped ? "swapped" : "not swapped");
        desktop.SetButtonsSwapped(c.swapped);
        desktop.ClearInputLog();
        input.PrimaryButtonDown();
        input.PrimaryButtonUp();
        input.PrimaryClick();
        EXPECT_THAT(SentMice(desktop),
                    ::testing::ElementsAre(SentMouse{kStart, c.down, {7, 9}}, SentMouse{kStart, c.up, {7, 9}},
                                           SentMouse{kStart, c.down, {7, 9}}, SentMouse{kStart, c.up, {7, 9}}));

        desktop.SetKeyDown(c.primaryKey, true);
        EXPECT_TRUE(input.IsPrimaryButtonHeld());
        EXPECT_TRUE(input.IsButtonHeld(false));
        EXPECT_FALSE(input.IsButtonHeld(true));
        // Released before the other key goes down, so that each check sees just one button held.
        desktop.SetKeyDown(c.primaryKey, false);
        desktop.SetKeyDown(c.secondaryKey, true);
        EXPECT_FALSE(input.IsPrimaryButtonHeld());
        EXPECT_TRUE(input.IsButtonHeld(true));
        desktop.SetKeyDown(c.secondaryKey, false);
    }
}

TEST_F(InputPrimitivesTest, WindowPointsAreRelativeToTheOuterRectangle) {
    // A frame of 8 pixels and a caption of 31 do not shift the origin.
    const platform::WindowHandle window = AddWindow({100, 50, 900, 650});
    EXPECT_EQ(input.WindowToScreen(window, {0, 0}), (platform::Point{100, 50}));
    EXPECT_EQ(input.WindowToScreen(window, {8, 31}), (platform::Point{108, 81}));
    // A handle that names no window leaves the point unshifted.
    EXPECT_EQ(input.WindowToScreen(0x9999, {8, 31}), (platform::Point{8, 31}));
}

TEST_F(InputPrimitivesTest, WindowClickSendsMovePressReleaseAndRestore) {
    const platform::WindowHandle window = AddWindow({100, 50, 900, 650});
    // The rectangle holds one pixel, so the clicked point is fixed at (100 + 10, 50 + 20). The
    // last two arguments are waits: 40 ms between release and restore, 30 ms between move and
    // press.
    ASSERT_TRUE(input.ClickInWindowOnce(window, {10, 20, 11, 21}, MouseButton::Left, true, 40, 30));
    const std::vector<SentMouse> sent = SentMice(desktop);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (SentMouse{kStart, kMove, {110, 70}}));
    EXPECT_EQ(sent[1], (SentMouse{kStart + 30, LeftDown, {110, 70}}));
    EXPECT_EQ(sent[2].flags, LeftUp);
    // The hold may last from 8 to 15 ms, so the restore is timed from the release and not from
    // kStart.
    const std::uint32_t pressed = sent[2].time - sent[1].time;
    EXPECT_GE(pressed, 8u);
    EXPECT_LE(pressed, 15u);
    EXPECT_EQ(sent[3], (SentMouse{sent[2].time + 40, kMove, {7, 9}}));
}

TEST_F(InputPrimitivesTest, WindowClickWithoutRestoreLeavesTheCursor) {
    const platform::WindowHandle window = AddWindow({0, 0, 800, 600});
    ASSERT_TRUE(input.ClickInWindowOnce(window, {10, 20, 11, 21}, MouseButton::Left, false, 40, 0));
    EXPECT_EQ(SentMice(desktop).size(), 3u);
    EXPECT_EQ(desktop.CursorPosition(), (platform::Point{10, 20}));
}

// The five records are one move and two pairs of press and release: the second click does not move
// the cursor again, and nothing restores it.
TEST_F(InputPrimitivesTest, DoubleClickPausesTenMillisecondsBetweenClicks) {
    const platform::WindowHandle window = AddWindow({0, 0, 800, 600});
    ASSERT_TRUE(input.ClickInWindow(window, {10, 20, 11, 21}, MouseButton::Right, false, true, 0, 0));
    const std::vector<SentMouse> sent = SentMice(desktop);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[1].flags, RightDown);
    EXPECT_EQ(sent[2].flags, RightUp);
    EXPECT_EQ(sent[3].flags, RightDown);
    EXPECT_EQ(sent[4].flags, RightUp);
    EXPECT_EQ(sent[3].time - sent[2].time, 10u);
}

// The swap turns the logical button into the physical one: Left goes out as right and Right as
// left, while Middle has no counterpart.
TEST_F(InputPrimitivesTest, WindowClickSwapsLeftAndRightButNeverMiddle) {
    const platform::WindowHandle window = AddWindow({0, 0, 800, 600});
    desktop.SetButtonsSwapped(true);
    const std::pair<MouseButton, std::pair<std::uint32_t, std::uint32_t>> cases[] = {
        {MouseButton::Left, {RightDown, RightUp}},
        {MouseButton::Right, {LeftDown, LeftUp}},
        {MouseButton::Middle, {MiddleDown, MiddleUp}},
    };
    for (const auto& [button, flags] : cases) {
        desktop.ClearInputLog();
        ASSERT_TRUE(input.ClickInWindowOnce(window, {0, 0, 5, 5}, button, false, 0, 0));
        const std::vector<SentMouse> sent = SentMice(desktop);
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[1].flags, flags.first);
        EXPECT_EQ(sent[2].flags, flags.second);
    }
}

// The 3 x 2 rectangle has six points. With even draws, the chance that 300 clicks miss a given one
// is (5/6)^300, practically nil, and the exact set also rules out x = 13 and y = 22.
TEST_F(InputPrimitivesTest, WindowClickPointsCoverTheRectangleWithoutItsRightAndBottomEdge) {
    const platform::WindowHandle window = AddWindow({100, 200, 900, 800});
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 300; ++i) {
        desktop.ClearInputLog();
        ASSERT_TRUE(input.ClickInWindowOnce(window, {10, 20, 13, 22}, MouseButton::Left, false, 0, 0));
        const platform::Point at = SentMice(desktop).at(0).cursor;
        seen.insert({at.x - 100, at.y - 200});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}}));
}

TEST_F(InputPrimitivesTest, TheSameSeedGivesTheSameClicks) {
    const platform::WindowHandle window = AddWindow({0, 0, 800, 600});
    auto clicks = [&] {
        desktop.ClearInputLog();
        for (int i = 0; i < 5; ++i) {
            input.ClickInWindowOnce(window, {0, 0, 800, 600}, MouseButton::Left, false, 0, 0);
        }
        return SentMice(desktop);
    };
    input.Seed(77);
    const std::vector<SentMouse> first = clicks();
    input.Seed(77);
    std::vector<SentMouse> second = clicks();
    ASSERT_EQ(first.size(), second.size());
    // Times are not compared, because the clock runs on from the first round into the second.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].cursor, second[i].cursor);
        EXPECT_EQ(first[i].flags, second[i].flags);
    }
}

TEST_F(InputPrimitivesTest, WindowClickSendsNothingForAnEmptyRectangleOrAMissingWindow) {
    const platform::WindowHandle window = AddWindow({0, 0, 800, 600});
    // In turn no width, no height, and a left edge beyond the right one.
    EXPECT_FALSE(input.ClickInWindowOnce(window, {10, 10, 10, 20}, MouseButton::Left, true, 0, 0));
    EXPECT_FALSE(input.ClickInWindowOnce(window, {10, 10, 20, 10}, MouseButton::Left, true, 0, 0));
    EXPECT_FALSE(input.ClickInWindowOnce(window, {20, 10, 10, 20}, MouseButton::Left, true, 0, 0));
    desktop.CloseWindow(window);
    EXPECT_FALSE(input.ClickInWindowOnce(window, {0, 0, 10, 10}, MouseButton::Left, true, 0, 0));
    EXPECT_TRUE(desktop.InputLog().empty());
    // An unchanged clock shows that the refusal comes before any wait.
    EXPECT_EQ(clock.TickCount(), kStart);
}

}  // namespace
}  // namespace quibblo
