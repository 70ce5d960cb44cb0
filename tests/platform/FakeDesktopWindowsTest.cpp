/*
 * Checks the window bookkeeping of the in-memory desktop: stacking order, parents and children,
 * lookup by point, and the foreground window. Windows are named by handles, and the tests change
 * them through the desktop and then query it again. A new window enters in front of its siblings,
 * which is why lists come out in reverse order of creation. Calls on handles the desktop does not
 * know report failure through false, an empty result or kNoWindow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeDesktop.h"

namespace quibblo::platform {
namespace {

// Reduces a window list to its handles in the same order, so that a stacking order can be compared
// with one expected list.
std::vector<WindowHandle> Handles(const std::vector<WindowInfo>& windows) {
    std::vector<WindowHandle> result;
    for (const WindowInfo& w : windows) {
        result.push_back(w.handle);
    }
    return result;
}

class FakeDesktopWindows : public ::testing::Test {
protected:
    // The setup's handle is left at its default, so the desktop picks one. The result is kNoWindow
    // if the parent is unknown.
    WindowHandle Add(Rect outer, WindowHandle parent = kNoWindow) {
        FakeWindowSetup setup;
        setup.outer = outer;
        setup.parent = parent;
        return desktop.AddWindow(setup);
    }

    FakeDesktop desktop;
};

TEST_F(FakeDesktopWindows, NewWindowsGoInFrontAndRaiseLowerReorder) {
    const WindowHandle a = Add({0, 0, 100, 100});
    const WindowHandle b = Add({0, 0, 100, 100});
    const WindowHandle c = Add({0, 0, 100, 100});
    EXPECT_EQ(Handles(desktop.TopLevelWindows()), (std::vector<WindowHandle>{c, b, a}));

    // From c, b, a: raising a gives a, c, b, and lowering c then gives a, b, c. The windows not
    // named keep their order.
    EXPECT_TRUE(desktop.RaiseWindow(a));
    EXPECT_EQ(Handles(desktop.TopLevelWindows()), (std::vector<WindowHandle>{a, c, b}));
    EXPECT_TRUE(desktop.LowerWindow(c));
    EXPECT_EQ(Handles(desktop.TopLevelWindows()), (std::vector<WindowHandle>{a, b, c}));
}

TEST_F(FakeDesktopWindows, RecordsWhatTheTestSet) {
    FakeWindowSetup setup;
    // A test may choose the handle itself; AddWindow then returns that same value.
    setup.handle = 0x4711;
    setup.visible = false;
    setup.minimised = true;
    setup.title = "Game - Browser";
    setup.className = "Navigator";
    setup.outer = {10, 20, 810, 620};
    ASSERT_EQ(desktop.AddWindow(setup), 0x4711u);
    const auto info = desktop.Window(0x4711);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->visible);
    EXPECT_TRUE(info->minimised);
    EXPECT_EQ(info->title, "Game - Browser");
    EXPECT_EQ(info->className, "Navigator");
    EXPECT_EQ(info->outer, (Rect{10, 20, 810, 620}));

    EXPECT_TRUE(desktop.MoveWindow(0x4711, {0, 0, 50, 60}));
    EXPECT_TRUE(desktop.SetTitle(0x4711, "other"));
    // Looked up anew, because info was taken before the changes.
    EXPECT_EQ(desktop.Window(0x4711)->outer, (Rect{0, 0, 50, 60}));
    EXPECT_EQ(desktop.Window(0x4711)->title, "other");

    // The setup still carries 0x4711, which now belongs to an open window.
    EXPECT_EQ(desktop.AddWindow(setup), kNoWindow) << "a handle in use is refused";
}

TEST_F(FakeDesktopWindows, ChildrenAreListedDepthFirstAndClosedWithTheirParent) {
    const WindowHandle top = Add({0, 0, 400, 400});
    const WindowHandle first = Add({0, 0, 100, 100}, top);
    const WindowHandle grandchild = Add({0, 0, 50, 50}, first);
    const WindowHandle second = Add({100, 0, 200, 100}, top);

    EXPECT_EQ(Handles(desktop.TopLevelWindows()), (std::vector<WindowHandle>{top}));
    // The second child was added later and so comes first. The first child follows with its own
    // child directly behind it, and the window asked about is not in its own list.
    EXPECT_EQ(Handles(desktop.Descendants(top)), (std::vector<WindowHandle>{second, first, grandchild}));
    EXPECT_EQ(desktop.Parent(grandchild), first);
    EXPECT_EQ(desktop.Parent(top), kNoWindow);
    EXPECT_EQ(Add({0, 0, 1, 1}, 0x9999), kNoWindow) << "an unknown parent is refused";

    // Closing takes the whole subtree along but leaves the sibling open. Closing the same handle
    // again returns false.
    EXPECT_TRUE(desktop.CloseWindow(first));
    EXPECT_FALSE(desktop.IsWindow(first));
    EXPECT_FALSE(desktop.IsWindow(grandchild));
    EXPECT_TRUE(desktop.IsWindow(second));
    EXPECT_FALSE(desktop.Window(grandchild).has_value());
    EXPECT_FALSE(desktop.CloseWindow(first));
}

TEST_F(FakeDesktopWindows, WindowAtPointFindsTheDeepestShownWindow) {
    const WindowHandle back = Add({0, 0, 400, 400});
    const WindowHandle front = Add({200, 200, 600, 600});
    const WindowHandle child = Add({250, 250, 300, 300}, front);

    // The child, its parent and the back window all cover (260, 260); the child wins as the
    // deepest window of the frontmost branch.
    EXPECT_EQ(desktop.WindowAtPoint({260, 260}), child);
    EXPECT_EQ(desktop.WindowAtPoint({210, 210}), front);
    EXPECT_EQ(desktop.WindowAtPoint({10, 10}), back);
    // A point that no window covers yields the desktop window, not kNoWindow.
    EXPECT_EQ(desktop.WindowAtPoint({700, 700}), desktop.DesktopWindow());

    // The child is not minimised itself, but it drops out with its parent, so the search goes on
    // to the window behind.
    desktop.SetMinimised(front, true);
    EXPECT_EQ(desktop.WindowAtPoint({260, 260}), back);
    desktop.SetMinimised(front, false);
    // Hiding only the child uncovers its parent at the same point.
    desktop.SetVisible(child, false);
    EXPECT_EQ(desktop.WindowAtPoint({260, 260}), front);
    EXPECT_EQ(desktop.WindowAtPoint({400, 400}), front) << "right and bottom edges are outside";
}

TEST_F(FakeDesktopWindows, BringToForegroundRaisesUnlessRefused) {
    const WindowHandle a = Add({0, 0, 10, 10});
    const WindowHandle b = Add({0, 0, 10, 10});
    // Window a starts behind b, so success here has to change both the foreground window and the
    // stacking order.
    EXPECT_TRUE(desktop.BringToForeground(a));
    EXPECT_EQ(desktop.ForegroundWindow(), a);
    EXPECT_EQ(Handles(desktop.TopLevelWindows()), (std::vector<WindowHandle>{a, b}));

    desktop.RefuseForeground(true);
    // A refused request leaves the foreground window as it was.
    EXPECT_FALSE(desktop.BringToForeground(b));
    EXPECT_EQ(desktop.ForegroundWindow(), a);
    // Lifted first, so that the next failure comes from the unknown handle alone.
    desktop.RefuseForeground(false);
    EXPECT_FALSE(desktop.BringToForeground(0x9999));

    // Closing the foreground window leaves none; b does not move up to take its place.
    desktop.CloseWindow(a);
    EXPECT_EQ(desktop.ForegroundWindow(), kNoWindow);
}

TEST_F(FakeDesktopWindows, CallsAboutMissingWindowsFailQuietly) {
    // No window is added in this test, so this handle cannot be in use.
    constexpr WindowHandle gone = 0x9999;
    EXPECT_FALSE(desktop.IsWindow(gone));
    EXPECT_EQ(desktop.Parent(gone), kNoWindow);
    EXPECT_TRUE(desktop.Descendants(gone).empty());
    EXPECT_FALSE(desktop.MoveWindow(gone, {}));
    EXPECT_FALSE(desktop.SetVisible(gone, true));
    EXPECT_FALSE(desktop.RaiseWindow(gone));
    // The desktop window exists from the start and counts as a window.
    EXPECT_TRUE(desktop.IsWindow(desktop.DesktopWindow()));
}

}  // namespace
}  // namespace quibblo::platform
