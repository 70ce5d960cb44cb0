// Window queries under a reparenting window manager (openbox): handles are
// the client windows, rectangles include the frames, state comes from the
// window manager's properties.
#include <gmock/gmock.h>

#include "platform_x11/XServerFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace quibblo::testing {
namespace {

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::WindowInfo;
using ::testing::ElementsAre;

using ManagedWindowsTest = XServerTest<ManagedServer>;

// The window manager's frame: the client's ancestor just below the root.
Rect FrameRect(Display* display, Window client) {
    // The loop climbs one parent at a time until the next one is the root. A window that has no
    // frame is its own result.
    Window current = client;
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        // Xlib allocates the list of children even though only the parent is wanted, so it is
        // freed on every round. If the query fails, root and parent both stay None, compare equal
        // and end the loop.
        XQueryTree(display, current, &root, &parent, &children, &count);
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root) {
            break;
        }
        current = parent;
    }
    XWindowAttributes frame{};
    XGetWindowAttributes(display, current, &frame);
    // X places a window by the outer corner of its border but leaves the border out of width and
    // height, so it is added once for each side. Right and bottom are exclusive.
    return Rect{frame.x, frame.y, frame.x + frame.width + 2 * frame.border_width,
                frame.y + frame.height + 2 * frame.border_width};
}

Point ClientOrigin(Display* display, Window client) {
    int x = 0;
    int y = 0;
    Window child = None;
    // The client's own coordinates are relative to its frame, so its corner (0, 0) is translated
    // to the root to get a screen position.
    XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Point{x, y};
}

// openbox may still move a frame to the place it chose just after mapping
// it; true once the frame holds the whole client and stays where it is.
bool FrameSettles(Display* display, Window client, int width, int height) {
    return TestClient::WaitUntil([&] {
        // Two readings 50 ms apart must agree. The frame's top must also lie strictly above the
        // client, which is not yet so while the window has no caption and FrameRect still returns
        // the client itself.
        const Rect before = FrameRect(display, client);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const Rect after = FrameRect(display, client);
        const Point origin = ClientOrigin(display, client);
        return before == after && after.left <= origin.x && after.top < origin.y && after.right >= origin.x + width &&
               after.bottom >= origin.y + height;
    });
}

TEST_F(ManagedWindowsTest, ListsClientWindowsInTheManagersStackingOrder) {
    const Window a = client_->Create({.title = "A", .x = 100, .y = 100, .width = 200, .height = 150});
    const Window b = client_->Create({.title = "B", .x = 150, .y = 150, .width = 200, .height = 150});
    const Window c = client_->Create({.title = "C", .x = 200, .y = 200, .width = 200, .height = 150});
    for (const Window w : {a, b, c}) {
        // Waiting for each window before mapping the next fixes the order in which the manager
        // takes them over, and with it the stacking order expected below.
        client_->MapManagedAndWait(w);
    }
    // The list runs from the top window down, so the one mapped last comes first. The manager
    // updates its properties in its own time, hence the polling.
    ASSERT_TRUE(TestClient::WaitUntil([&] {
        return OnlyThese(desktop_->TopLevelWindows(), {a, b, c}) == std::vector<WindowHandle>{c, b, a};
    }));

    // A is at the bottom at this point, so raising it must change the order; C and B keep their
    // places relative to each other.
    ASSERT_TRUE(desktop_->BringToForeground(a));

    EXPECT_TRUE(TestClient::WaitUntil([&] { return desktop_->ForegroundWindow() == a; }));
    EXPECT_TRUE(TestClient::WaitUntil([&] {
        return OnlyThese(desktop_->TopLevelWindows(), {a, b, c}) == std::vector<WindowHandle>{a, c, b};
    }));
}

TEST_F(ManagedWindowsTest, OuterRectangleIncludesTheFrameAndTheClientIsTopLevel) {
    const Window game = client_->Create(
        {.title = "Game", .className = "Google-chrome", .x = 300, .y = 200, .width = 640, .height = 480});
    // This child belongs to the client itself and serves to tell a real parent from the manager's
    // frame. It is mapped ahead of the game window and appears together with it.
    const Window inside = client_->Create({.x = 10, .y = 10, .width = 20, .height = 20, .parent = game});
    XMapWindow(client_->display(), inside);
    client_->MapManagedAndWait(game);
    // The desktop and FrameRect read the position at different moments, so a frame still on the
    // move would make the comparison below fail at random.
    ASSERT_TRUE(FrameSettles(client_->display(), game, 640, 480));

    const auto info = desktop_->Window(game);

    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->title, "Game");
    EXPECT_EQ(info->className, "Google-chrome");
    EXPECT_EQ(info->outer, FrameRect(client_->display(), game));
    const Point origin = ClientOrigin(client_->display(), game);
    EXPECT_LT(info->outer.top, origin.y) << "the caption is above the client area";
    EXPECT_LE(info->outer.left, origin.x);
    EXPECT_GE(info->outer.right, origin.x + 640);
    EXPECT_GE(info->outer.bottom, origin.y + 480);
    // In the X window tree the game's parent is the manager's frame, but that must not show: the
    // client counts as top-level, while a window inside it does report the client.
    EXPECT_EQ(desktop_->Parent(game), kNoWindow);
    EXPECT_EQ(desktop_->Parent(inside), game);

    // On the caption the window is the client, not the manager's frame.
    EXPECT_EQ(desktop_->WindowAtPoint({info->outer.left + 40, info->outer.top + 2}), game);
    // The child covers 10 to 29 in both directions of the client area, so an offset of 200 hits
    // the client alone and 15 hits the child.
    EXPECT_EQ(desktop_->WindowAtPoint({origin.x + 200, origin.y + 200}), game);
    EXPECT_EQ(desktop_->WindowAtPoint({origin.x + 15, origin.y + 15}), inside);
}

TEST_F(ManagedWindowsTest, MinimisedWindowsStayListedAndWithdrawnOnesLeave) {
    const Window minimised = client_->Create({.title = "minimised", .x = 50, .y = 50, .width = 200, .height = 150});
    const Window withdrawn = client_->Create({.title = "withdrawn", .x = 400, .y = 50, .width = 200, .height = 150});
    client_->MapManagedAndWait(minimised);
    client_->MapManagedAndWait(withdrawn);

    // Iconifying only sends a request to the window manager, so the outcome has to be polled for
    // below.
    XIconifyWindow(client_->display(), minimised, DefaultScreen(client_->display()));
    XWithdrawWindow(client_->display(), withdrawn, DefaultScreen(client_->display()));
    client_->Sync();

    ASSERT_TRUE(TestClient::WaitUntil([&] {
        const auto info = desktop_->Window(minimised);
        return info && info->minimised;
    }));
    // The two flags are independent: a minimised window still counts as visible, and only the
    // withdrawn one loses that.
    EXPECT_TRUE(desktop_->Window(minimised)->visible);
    ASSERT_TRUE(TestClient::WaitUntil([&] {
        return OnlyThese(desktop_->TopLevelWindows(), {minimised, withdrawn}) == std::vector<WindowHandle>{minimised};
    }));
    // Withdrawing unmaps the window but does not destroy it, so it can still be queried although
    // it has left the list.
    const auto gone = desktop_->Window(withdrawn);
    ASSERT_TRUE(gone.has_value());
    EXPECT_FALSE(gone->visible);
    EXPECT_FALSE(gone->minimised);

    // Activation restores a minimised window.
    ASSERT_TRUE(desktop_->BringToForeground(minimised));
    // All conditions are tested in one poll because restoring and focusing the window may reach
    // the properties at different times.
    EXPECT_TRUE(TestClient::WaitUntil([&] {
        const auto info = desktop_->Window(minimised);
        return info && !info->minimised && info->visible && desktop_->ForegroundWindow() == minimised;
    }));
}

TEST_F(ManagedWindowsTest, LeavesOutDocks) {
    const Window panel = client_->Create({.title = "panel", .x = 0, .y = 0, .width = 1280, .height = 30});
    // The type is set before the window is mapped, since a window manager reads it when it takes
    // the window over.
    const Atom type = XInternAtom(client_->display(), "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(client_->display(), "_NET_WM_WINDOW_TYPE_DOCK", False);
    // Xlib expects the data of a 32-bit property as an array of long, even where long has 64 bits.
    // An Atom has that size, so its address can be passed directly.
    XChangeProperty(client_->display(), panel, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    const Window normal = client_->Create({.title = "normal", .x = 100, .y = 100, .width = 200, .height = 150});
    client_->MapAndWait(panel);
    client_->MapManagedAndWait(normal);

    // The panel is named in the filter too, so it would appear in the result if the desktop listed
    // it.
    EXPECT_THAT(OnlyThese(desktop_->TopLevelWindows(), {panel, normal}), ElementsAre(normal));
}

}  // namespace
}  // namespace quibblo::testing
