/*
 * Checks the arithmetic behind the main window: where its controls lie for a given font and extra
 * room, how large the client area should be at a given DPI, and how a remembered position is moved
 * back onto the screen. All of it is computed from plain numbers, so no window is opened.
 */
#include <gtest/gtest.h>

#include "app/MainWindowLayout.h"

namespace quibblo {
namespace {

constexpr DialogBaseUnits kTemplateFont{6, 13};
// The height kept below the board when the window is collapsed: the client height of 288 less 71
// gives the collapse offset of 217.
constexpr int kLowerBand = 71;

TEST(MainWindowLayoutTest, TheTemplateFontGivesTheSkinsSize) {
    const MainWindowLayout layout = LayOutMainWindow(kTemplateFont, {}, kLowerBand);
    EXPECT_EQ(layout.client, (platform::Size{180, 288}));
    EXPECT_EQ(layout.collapseOffset, 217);
    const platform::Rect view = layout.RectOf(ControlId::BoardView);
    EXPECT_EQ(view.left, 6);
    EXPECT_EQ(view.Width(), 168);
    const platform::Rect start = layout.RectOf(ControlId::StartButton);
    EXPECT_EQ(start.left, 89);
    EXPECT_EQ(start.top, 219);
    // The button faces are 80 x 26 pixels.
    EXPECT_EQ(start.Width(), 80);
    EXPECT_EQ(start.Height(), 26);
    // The buttons lie below the board band, so a collapsed window keeps them.
    EXPECT_GE(layout.RectOf(ControlId::ShowHintButton).top, layout.collapseOffset);
}

TEST(MainWindowLayoutTest, ExtraRoomGoesToTheBoardView) {
    const MainWindowLayout plain = LayOutMainWindow(kTemplateFont, {}, kLowerBand);
    // All 50 extra pixels of height go to the board view and push the buttons down, while the
    // button moves right by 3, half of the extra 6. The collapse offset follows as 338 - 71 = 267.
    const MainWindowLayout wide = LayOutMainWindow(kTemplateFont, {6, 50}, kLowerBand);
    EXPECT_EQ(wide.client, (platform::Size{186, 338}));
    EXPECT_EQ(wide.RectOf(ControlId::BoardView).Height(), plain.RectOf(ControlId::BoardView).Height() + 50);
    EXPECT_EQ(wide.RectOf(ControlId::StartButton).top, plain.RectOf(ControlId::StartButton).top + 50);
    EXPECT_EQ(wide.RectOf(ControlId::StartButton).left, plain.RectOf(ControlId::StartButton).left + 3);
    EXPECT_EQ(wide.collapseOffset, 267);
}

TEST(MainWindowLayoutTest, DpiFitFollowsTheTable) {
    struct Case {
        int dpi;
        std::optional<platform::Size> size;
    };
    // The pairs sit on both sides of each step. Up to 96 there is no size to apply, and from 97,
    // 121 and 145 the next height begins.
    const Case cases[] = {
        {72, std::nullopt},
        {96, std::nullopt},
        {97, platform::Size{185, 339}},
        {120, platform::Size{185, 339}},
        {121, platform::Size{185, 348}},
        {144, platform::Size{185, 348}},
        {145, platform::Size{185, 400}},
        {192, platform::Size{185, 400}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientSizeForDpi(c.dpi, {180, 288}), c.size) << c.dpi;
    }
}

// A window comes back where it was, but never partly off its screen
// (the screen may have shrunk, or a panel grown, since).
TEST(MainWindowLayoutTest, AWindowFitsOnTheScreenItWasOn) {
    // The usable area starts at 30, not 0, as with a panel along the top edge.
    const platform::Rect screen{0, 30, 1280, 1024};
    const struct {
        platform::Rect last;
        platform::Rect placed;
    } kCases[] = {
        {{100, 200, 280, 488}, {100, 200, 280, 488}},
        {{1200, 900, 1380, 1188}, {1100, 736, 1280, 1024}},
        {{-50, 0, 130, 288}, {0, 30, 180, 318}},
        {{10, 10, 2010, 1510}, {0, 30, 2000, 1530}},
    };
    // Windows are moved, never resized: 180 wide against the right edge gives 1280 - 180 = 1100.
    // One larger than the screen is aligned at the top left and runs over on the right and at the
    // bottom.
    for (const auto& c : kCases) {
        const platform::Rect placed = FitOnScreen(c.last, screen);
        EXPECT_EQ(placed.left, c.placed.left) << c.last.left << "," << c.last.top;
        EXPECT_EQ(placed.top, c.placed.top) << c.last.left << "," << c.last.top;
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

}  // namespace
}  // namespace quibblo
