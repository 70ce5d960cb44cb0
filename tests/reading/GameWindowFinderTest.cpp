/*
 * Exercises the choice of the game's window on an in-memory desktop. With an unset anchor the
 * finder takes the front-most candidate or an earlier pin that is still usable; with an anchor set
 * it pins the window that shows that screen point. The tests change stacking, visibility and
 * existence of windows between calls to Find, because the pin carries over from one call to the
 * next. The closing tests cover the helpers that walk parents, look up children by title and
 * convert window points to the screen.
 */
#include "capture/GameWindowFinder.h"

#include <gtest/gtest.h>

#include "capture/GameWindowQueries.h"
#include "platform/WindowTree.h"
#include "platform/fake/FakeDesktop.h"

namespace quibblo {
namespace {

using platform::FakeDesktop;
using platform::FakeWindowSetup;
using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;

// Windows are added back to front: each new one goes in front.
class GameWindowFinderTest : public ::testing::Test {
protected:
    WindowHandle AddBrowser(const std::string& title, const Rect& outer) {
        return desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, title, "Chrome_WidgetWin_1", outer});
    }

    // Declared before the finder, which is constructed from it: members are initialised in the
    // order of their declaration.
    FakeDesktop desktop;
    GameWindowFinder finder{desktop};
    const Point anchorAt{600, 100};
};

TEST_F(GameWindowFinderTest, WithoutAnchorTakesTheFrontMostCandidate) {
    const WindowHandle back = AddBrowser("back", Rect{0, 0, 800, 600});
    const WindowHandle front = AddBrowser("front", Rect{50, 50, 850, 650});
    // The untitled window lies in front of both others, yet it is passed over because a candidate
    // needs a title.
    desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "", "Chrome_WidgetWin_1", Rect{0, 0, 900, 700}});
    EXPECT_EQ(finder.Find(Point{}), front);
    desktop.CloseWindow(front);
    EXPECT_EQ(finder.Find(Point{}), back);
    desktop.CloseWindow(back);
    EXPECT_EQ(finder.Find(Point{}), kNoWindow);
}

TEST_F(GameWindowFinderTest, NeverChoosesTheAssistantsOwnWindow) {
    const WindowHandle game = AddBrowser("game", Rect{0, 0, 800, 600});
    // Added last, so it is in front, with the same place and class as the game. Only SetMainWindow
    // keeps it from being chosen.
    const WindowHandle own = AddBrowser("Quibblo", Rect{0, 0, 800, 600});
    finder.SetMainWindow(own);
    EXPECT_EQ(finder.Find(Point{}), game);
}

TEST_F(GameWindowFinderTest, PinsTheWindowThatShowsTheAnchorAndKeepsItWhenCovered) {
    const WindowHandle game = AddBrowser("game", Rect{0, 0, 800, 600});
    EXPECT_EQ(finder.Find(anchorAt), game);
    EXPECT_EQ(finder.PinnedWindow(), game);

    // The cover is a full candidate, lies in front and contains (600, 100). A fresh search would
    // take it, so the result shows that the pin is consulted first, with the anchor set or unset.
    AddBrowser("cover", Rect{0, 0, 1000, 700});
    EXPECT_EQ(finder.Find(anchorAt), game);
    EXPECT_EQ(finder.Find(Point{}), game);
}

TEST_F(GameWindowFinderTest, FrontCandidateWithoutTheAnchorPointFailsAndForgetsThePin) {
    const WindowHandle game = AddBrowser("game", Rect{0, 0, 800, 600});
    // Another window covers the anchor's screen point, but is itself no
    // candidate (a tool window), so the game stays the front candidate.
    desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "tool", "tooltips_class32", Rect{590, 90, 610, 110}});
    // The tool window spans 590 to 610 and 90 to 110, so it is what the screen shows at (600,
    // 100). The search fails rather than return a game whose anchor cannot be seen, and no pin
    // remains afterwards.
    EXPECT_EQ(finder.Find(anchorAt), kNoWindow);
    EXPECT_EQ(finder.PinnedWindow(), kNoWindow);
    EXPECT_EQ(finder.Find(Point{}), game);
}

TEST_F(GameWindowFinderTest, MinimisedPinnedWindowIsDroppedWithTheAnchorSet) {
    const WindowHandle game = AddBrowser("game", Rect{0, 0, 800, 600});
    const WindowHandle other = AddBrowser("other", Rect{900, 0, 1700, 600});
    // The other window was added later and is in front until the game is raised.
    desktop.RaiseWindow(game);
    ASSERT_EQ(finder.Find(anchorAt), game);
    ASSERT_EQ(finder.PinnedWindow(), game);

    desktop.SetMinimised(game, true);
    // The other window is now the front candidate but starts at x = 900, so it does not hold the
    // anchor at x = 600. Dropping the pin and finding a replacement are separate matters: the
    // first happens even though the second fails.
    EXPECT_EQ(finder.Find(anchorAt), kNoWindow);
    EXPECT_EQ(finder.PinnedWindow(), kNoWindow);
    // With the anchor forgotten the front-most candidate is used again.
    EXPECT_EQ(finder.Find(Point{}), other);
}

TEST_F(GameWindowFinderTest, UnusablePinIsKeptWhileTheAnchorIsUnset) {
    const WindowHandle game = AddBrowser("game", Rect{0, 0, 800, 600});
    ASSERT_EQ(finder.Find(anchorAt), game);
    const WindowHandle other = AddBrowser("other", Rect{900, 0, 1700, 600});
    desktop.SetVisible(game, false);
    // In contrast to a search with the anchor set, a hidden pin is stepped over but not dropped.
    // Once visible again it wins over the other window, which is still in front.
    EXPECT_EQ(finder.Find(Point{}), other);
    EXPECT_EQ(finder.PinnedWindow(), game);
    desktop.SetVisible(game, true);
    EXPECT_EQ(finder.Find(Point{}), game);
}

TEST(GameWindowQueries, TopLevelAncestorFollowsParentsUpToTheDesktop) {
    FakeDesktop desktop;
    const WindowHandle top =
        desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "top", "c", Rect{0, 0, 500, 500}});
    const WindowHandle child =
        desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "child", "c", Rect{10, 10, 400, 400}, top});
    const WindowHandle grandchild =
        desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "", "c", Rect{20, 20, 100, 100}, child});
    EXPECT_EQ(platform::TopLevelAncestor(desktop, grandchild), top);
    EXPECT_EQ(platform::TopLevelAncestor(desktop, top), top);
    // No window in gives no window out, so the walk needs no check by its caller.
    EXPECT_EQ(platform::TopLevelAncestor(desktop, kNoWindow), kNoWindow);
}

TEST(GameWindowQueries, FindChildWindowByTitleSkipsUntitledAndHonoursCase) {
    FakeDesktop desktop;
    const WindowHandle frame = desktop.AddWindow(
        FakeWindowSetup{kNoWindow, true, false, "frame", "ApplicationFrameWindow", Rect{0, 0, 900, 700}});
    desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "", "c", Rect{}, frame});
    const WindowHandle edge =
        desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "Game - microsoft EDGE", "c", Rect{}, frame});
    // The last argument asks for matching letter case: "microsoft EDGE" is found without it and
    // missed with it. The untitled child must not count as a match.
    EXPECT_EQ(FindChildWindowByTitle(desktop, frame, "Microsoft Edge", false), edge);
    EXPECT_EQ(FindChildWindowByTitle(desktop, frame, "Microsoft Edge", true), kNoWindow);
    EXPECT_EQ(FindChildWindowByTitle(desktop, frame, "Firefox", false), kNoWindow);
}

TEST(GameWindowQueries, WindowPointToScreenAddsTheOuterCorner) {
    FakeDesktop desktop;
    const WindowHandle w = desktop.AddWindow(FakeWindowSetup{kNoWindow, true, false, "w", "c", Rect{-8, 31, 800, 600}});
    // The corner may be negative, as for a window partly off the screen: -8 + 556 = 548 and 31 +
    // 30 = 61.
    EXPECT_EQ(WindowPointToScreen(desktop, w, 556, 30), (Point{548, 61}));
}

}  // namespace
}  // namespace quibblo
