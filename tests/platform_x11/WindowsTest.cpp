// Window queries on a server without a window manager: the root window's
// children are the top-level windows.
// GoogleTest before Xlib: Xlib's None and Bool macros break its headers.
#include <gmock/gmock.h>

#include "platform_x11/XServerFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace quibblo::testing {
namespace {

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::WindowInfo;
using ::testing::ElementsAre;

using WindowsTest = XServerTest<BareServer>;

// Replaces the type with a single atom. For format 32, Xlib reads the data as an array of longs,
// whatever their size, so the address of an Atom can be passed as it is. The request may stay in
// the client's buffer until a later call flushes it.
void SetWindowType(Display* display, Window window, const char* type) {
    const Atom property = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom value = XInternAtom(display, type, False);
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

// override_redirect tells a window manager to leave the window alone, as menus and tooltips ask.
// The window comes back unmapped and without title, class or type. Of the attributes, the server
// reads those named in the value mask, so a new one needs its CW bit as well.
Window CreateOverrideRedirect(TestClient& client, int x, int y, int width, int height) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = client.Colour(200, 200, 0);
    return XCreateWindow(client.display(), client.root(), x, y, static_cast<unsigned int>(width),
                         static_cast<unsigned int>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWBackPixel, &attributes);
}

// New windows go on top of their siblings, so after the raise the stack reads, from the front: a,
// popup, desktop, dock, hidden, c, b. Taking out the popup, the dock and the desktop background
// leaves a, hidden, c, b.
TEST_F(WindowsTest, ListsTopLevelWindowsFrontMostFirstWithoutPopupsDocksAndDesktops) {
    const Window a = client_->Create({.title = "A", .x = 10, .y = 10});
    const Window b = client_->Create({.title = "B", .x = 20, .y = 20});
    const Window c = client_->Create({.title = "C", .x = 30, .y = 30});
    const Window hidden = client_->Create({.title = "hidden"});
    const Window dock = client_->Create({.title = "panel"});
    SetWindowType(client_->display(), dock, "_NET_WM_WINDOW_TYPE_DOCK");
    const Window desktopBackground = client_->Create({.title = "desktop"});
    SetWindowType(client_->display(), desktopBackground, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const Window popup = CreateOverrideRedirect(*client_, 0, 0, 50, 50);
    for (const Window w : {a, b, c, dock, desktopBackground, popup}) {
        client_->MapAndWait(w);
    }
    XRaiseWindow(client_->display(), a);
    // The raise and the query below travel on different connections, and the server promises no
    // order between those. The round trip makes sure that the raise has been carried out first.
    client_->Sync();

    // Unmapped windows keep their place in the stacking order.
    const auto windows = desktop_->TopLevelWindows();

    EXPECT_THAT(OnlyThese(windows, {a, b, c, hidden, dock, desktopBackground, popup}), ElementsAre(a, hidden, c, b));
    const auto hiddenInfo =
        std::find_if(windows.begin(), windows.end(), [&](const WindowInfo& w) { return w.handle == hidden; });
    ASSERT_NE(hiddenInfo, windows.end());
    // Being unmapped alone does not count as minimised: the window is listed as neither visible
    // nor minimised.
    EXPECT_FALSE(hiddenInfo->visible);
    EXPECT_FALSE(hiddenInfo->minimised);
}

TEST_F(WindowsTest, ReportsTitlesClassesAndOuterRectangles) {
    const Window utf8 = client_->Create({.title = "Spiel \xE2\x80\x93 \xC3\x9C",
                                         .className = "Chromium",
                                         .x = 40,
                                         .y = 50,
                                         .width = 300,
                                         .height = 200});
    // The border lies outside the given size and counts on both sides: right is 5 + 70 + 2 * 3 =
    // 81, bottom is 6 + 80 + 2 * 3 = 92. The position already names the outer corner, so left and
    // top stay 5 and 6.
    const Window latin1 = client_->Create({.x = 5, .y = 6, .width = 70, .height = 80, .border = 3});
    const std::string cafe = "Caf\xE9";
    // The property type STRING declares the bytes to be Latin-1. The single byte E9 therefore has
    // to come back as the two UTF-8 bytes C3 A9.
    XChangeProperty(client_->display(), latin1, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(cafe.data()), static_cast<int>(cafe.size()));
    const Window compound = client_->Create({.x = 7, .y = 8, .width = 9, .height = 10});
    {
        // The last letter is written as \x65 because a plain e is itself a hex digit and would
        // extend the \x9F escape before it.
        std::string text = "Gr\xC3\xBC\xC3\x9F\x65";
        char* list[] = {text.data()};
        XTextProperty property{};
        // A positive result would count characters that could not be converted, so anything but
        // Success means that the property does not hold the full title. Xlib allocates the value,
        // hence the XFree after it has been copied to the server.
        ASSERT_EQ(Xutf8TextListToTextProperty(client_->display(), list, 1, XCompoundTextStyle, &property), Success);
        XSetWMName(client_->display(), compound, &property);
        XFree(property.value);
    }
    const Window bare = client_->Create({.x = 1, .y = 2, .width = 3, .height = 4});
    for (const Window w : {utf8, latin1, compound, bare}) {
        client_->MapAndWait(w);
    }

    // Rectangles are left, top, right, bottom, with the last two exclusive: a window at 40,50 of
    // size 300 x 200 ends at 340,250.
    struct Expected {
        Window window;
        std::string title;
        std::string className;
        Rect outer;
    };
    const Expected cases[] = {
        {utf8, "Spiel \xE2\x80\x93 \xC3\x9C", "Chromium", Rect{40, 50, 340, 250}},
        // WM_NAME in Latin-1 arrives as UTF-8; the border belongs to the outer rectangle.
        {latin1, "Caf\xC3\xA9", "", Rect{5, 6, 81, 92}},
        {compound, "Gr\xC3\xBC\xC3\x9F\x65", "", Rect{7, 8, 16, 18}},
        {bare, "", "", Rect{1, 2, 4, 6}},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.title);
        const auto info = desktop_->Window(expected.window);
        // Has to stop the test on failure, since the lines below dereference the optional.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->handle, expected.window);
        EXPECT_EQ(info->title, expected.title);
        EXPECT_EQ(info->className, expected.className);
        EXPECT_EQ(info->outer, expected.outer);
        EXPECT_TRUE(info->visible);
        EXPECT_FALSE(info->minimised);
    }
}

// The tree is top with back and front, and inner inside back. Front was created after back and so
// lies above it; each window is followed by its own descendants before the next sibling, which
// gives front, back, inner.
TEST_F(WindowsTest, ChildWindowsHaveParentsAndAreListedDepthFirstFrontMostFirst) {
    const Window top = client_->Create({.title = "top", .x = 100, .y = 100, .width = 200, .height = 200});
    const Window back =
        client_->Create({.className = "back", .x = 10, .y = 10, .width = 50, .height = 50, .parent = top});
    const Window front =
        client_->Create({.className = "front", .x = 100, .y = 10, .width = 50, .height = 50, .parent = top});
    const Window inner =
        client_->Create({.className = "inner", .x = 5, .y = 5, .width = 10, .height = 10, .parent = back});
    // XMapSubwindows reaches direct children but not grandchildren, so inner needs a call on back.
    // Nothing shows until top itself is mapped, and then the whole tree becomes viewable together.
    XMapSubwindows(client_->display(), back);
    XMapSubwindows(client_->display(), top);
    client_->MapAndWait(top);

    const auto descendants = desktop_->Descendants(top);

    std::vector<WindowHandle> order;
    for (const WindowInfo& info : descendants) {
        order.push_back(info.handle);
    }
    EXPECT_THAT(order, ElementsAre(front, back, inner));
    // Positions are added up along the ancestors to give root coordinates: 100 + 10 + 5 = 115 on
    // both axes, and 115 + 10 = 125 for the far edges.
    EXPECT_EQ(descendants[2].outer, (Rect{115, 115, 125, 125}));
    EXPECT_EQ(descendants[2].className, "inner");
    EXPECT_EQ(desktop_->Parent(inner), back);
    EXPECT_EQ(desktop_->Parent(back), top);
    // In X the parent of a top-level window is the root, but the desktop reports none, so that a
    // walk up the parents ends at the top-level window.
    EXPECT_EQ(desktop_->Parent(top), kNoWindow);
    EXPECT_EQ(desktop_->Parent(desktop_->DesktopWindow()), kNoWindow);
    EXPECT_TRUE(desktop_->IsWindow(desktop_->DesktopWindow()));
}

TEST_F(WindowsTest, WindowAtPointIsTheDeepestWindowOfTheTopMostOne) {
    const Window lower = client_->Create({.title = "lower", .x = 0, .y = 0, .width = 300, .height = 300});
    const Window upper = client_->Create({.title = "upper", .x = 200, .y = 200, .width = 300, .height = 300});
    const Window child = client_->Create({.x = 50, .y = 50, .width = 20, .height = 20, .parent = upper});
    // Mapped without waiting: a window is viewable only when its ancestors are mapped too, so a
    // wait here, before upper is mapped, could not succeed.
    XMapWindow(client_->display(), child);
    client_->MapAndWait(lower);
    client_->MapAndWait(upper);
    // Created last, so it lies above lower, whose corner it covers from 0,0 up to but not
    // including 20,20.
    const Window popup = CreateOverrideRedirect(*client_, 0, 0, 20, 20);
    client_->MapAndWait(popup);

    struct Case {
        Point point;
        WindowHandle expected;
    };
    // The child starts at 200 + 50 = 250 and is 20 wide, so it covers 250 to 269. Pixel 270
    // belongs to upper again. The point 240,240 lies in both big windows, and upper wins as the
    // later one.
    const Case cases[] = {
        {{100, 100}, lower},     {{240, 240}, upper},                       // where both overlap
        {{255, 255}, child},     {{269, 269}, child}, {{270, 270}, upper},  // right and bottom edges are outside
        {{10, 10}, popup},                                                  // a menu over the window hides it
        {{800, 800}, kNoWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(desktop_->WindowAtPoint(c.point), c.expected);
    }
}

// Before the call b lies above a, so the order a, b at the end can only come from a raise.
TEST_F(WindowsTest, BringsAWindowToTheForegroundByRaisingAndFocusingIt) {
    const Window a = client_->Create({.title = "A", .x = 10, .y = 10});
    const Window b = client_->Create({.title = "B", .x = 20, .y = 20});
    const Window unmapped = client_->Create({.title = "unmapped"});
    client_->MapAndWait(a);
    client_->MapAndWait(b);

    ASSERT_TRUE(desktop_->BringToForeground(a));

    EXPECT_EQ(desktop_->ForegroundWindow(), a);
    Window focus = None;
    int revert = 0;
    // Asks the server over the test's own connection, so the focus is confirmed independently of
    // what ForegroundWindow says.
    XGetInputFocus(client_->display(), &focus, &revert);
    EXPECT_EQ(focus, a);
    EXPECT_THAT(OnlyThese(desktop_->TopLevelWindows(), {a, b}), ElementsAre(a, b));
    // X refuses the input focus to a window that is not viewable, so an unmapped window has to
    // give false.
    EXPECT_FALSE(desktop_->BringToForeground(unmapped));
}

TEST_F(WindowsTest, AVanishedWindowIsAnOrdinaryFailure) {
    const Window child = client_->Create({.title = "child"});
    const Window gone = client_->Create({.title = "gone", .width = 50, .height = 50});
    // Destroying a window destroys its subwindows too. Child therefore vanishes together with
    // gone, without being named in any destroy call.
    XReparentWindow(client_->display(), child, gone, 0, 0);
    client_->MapAndWait(gone);
    const WindowHandle handle = gone;
    // Shows that the handle worked while the window was alive, so that the failures below are due
    // to its destruction.
    ASSERT_TRUE(desktop_->IsWindow(handle));
    client_->Destroy(gone);

    // Four kinds of dead handle: a destroyed window, one that went with its parent, the null
    // handle, and a number of 48 bits, which is wider than the 32 bits of an X id.
    for (const WindowHandle h : {handle, WindowHandle{child}, kNoWindow, WindowHandle{0xFFFFFFFFFFFFULL}}) {
        SCOPED_TRACE(h);
        EXPECT_FALSE(desktop_->IsWindow(h));
        EXPECT_FALSE(desktop_->Window(h).has_value());
        EXPECT_EQ(desktop_->Parent(h), kNoWindow);
        EXPECT_TRUE(desktop_->Descendants(h).empty());
        EXPECT_FALSE(desktop_->BringToForeground(h));
    }
}

// A window read again is answered without asking the server, until the
// server reports a change to it: moved, renamed, unmapped or destroyed, the
// next read tells the new state.
TEST_F(WindowsTest, RereadsAWindowOnlyAfterTheServerReportsAChange) {
    Display* display = client_->display();
    const Window window = client_->Create({.title = "before", .x = 10, .y = 20, .width = 30, .height = 40});
    client_->MapAndWait(window);
    // These first reads, of the window and of the list, give the desktop the state from which the
    // repeated reads below are answered.
    ASSERT_TRUE(desktop_->Window(window).has_value());
    ASSERT_FALSE(desktop_->TopLevelWindows().empty());

    const auto requestsBefore = desktop_->RequestsSent();
    EXPECT_EQ(desktop_->Window(window)->title, "before");
    EXPECT_TRUE(desktop_->IsWindow(window));
    EXPECT_FALSE(desktop_->TopLevelWindows().empty());
    EXPECT_EQ(desktop_->RequestsSent(), requestsBefore);

    // Reads the window anew at each call and may come back empty, which is why the conditions
    // below test it before they dereference it.
    const auto current = [&] { return desktop_->Window(window); };
    XMoveWindow(display, window, 50, 60);
    client_->Sync();
    // Sync proves that the server has moved the window, not that its report has reached the
    // desktop's separate connection; hence the polling. The expected edges are 50 + 30 = 80 and 60
    // + 40 = 100.
    EXPECT_TRUE(TestClient::WaitUntil([&] { return current() && current()->outer == Rect{50, 60, 80, 100}; }));
    XStoreName(display, window, "after");
    // XStoreName changes WM_NAME alone. The _NET_WM_NAME that Create wrote would still say
    // "before", so it is removed to let the new name count.
    XDeleteProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False));
    client_->Sync();
    EXPECT_TRUE(TestClient::WaitUntil([&] { return current() && current()->title == "after"; }));
    XUnmapWindow(display, window);
    client_->Sync();
    EXPECT_TRUE(TestClient::WaitUntil([&] { return current() && !current()->visible; }));
    // The list has to follow the change as well as the single window. An unmapped window may stay
    // listed, so the condition rejects it only if it is still marked visible.
    EXPECT_TRUE(TestClient::WaitUntil([&] {
        const auto windows = desktop_->TopLevelWindows();
        return std::none_of(windows.begin(), windows.end(),
                            [&](const WindowInfo& w) { return w.handle == window && w.visible; });
    }));
    client_->Destroy(window);
    EXPECT_TRUE(TestClient::WaitUntil([&] { return !current() && !desktop_->IsWindow(window); }));
}

// A window manager's client list may name a window that has just been
// destroyed; the list is read without it, and a handler that another
// library installed later neither sees our errors nor stops us catching them.
TEST_F(WindowsTest, SkipsListedWindowsThatNoLongerExist) {
    Display* display = client_->display();
    const Window manager = client_->Create({});
    const Window alive = client_->Create({.title = "alive"});
    const Window doomed = client_->Create({.title = "doomed"});
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    // A window manager announces itself by a property on the root that names a window, and that
    // window carries the same property naming itself. Both are set here, so that the client list
    // below is taken as a manager's.
    for (const Window w : {client_->root(), manager}) {
        XChangeProperty(display, w, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&manager), 1);
    }
    // Window ids are 32-bit items, but Xlib expects them in longs, hence the array type.
    const long list[] = {static_cast<long>(alive), static_cast<long>(doomed)};
    XChangeProperty(display, client_->root(), stacking, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list), 2);
    // Destroyed after the list was written, so the root property still names it.
    client_->Destroy(doomed);
    static int foreignHandlerCalls = 0;
    // The error handler is one per process and a plain function pointer. The lambda can therefore
    // capture nothing and counts in a static variable.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++foreignHandlerCalls;
        return 0;
    });

    const auto windows = desktop_->TopLevelWindows();

    // The server and its root window outlive this test. The handler and the properties are put
    // back before the first assertion, since a failing ASSERT leaves the function and would pass
    // them on to the tests that follow.
    XSetErrorHandler(previous);
    XDeleteProperty(display, client_->root(), check);
    XDeleteProperty(display, client_->root(), stacking);
    client_->Sync();
    // The whole list is compared, without OnlyThese: the announcing window exists but is not in
    // the client list, so it must not show up.
    ASSERT_EQ(windows.size(), 1U);
    EXPECT_EQ(windows[0].handle, alive);
    EXPECT_EQ(foreignHandlerCalls, 0);
}

// A window manager that frames its clients but publishes neither a client
// list nor frame extents: the clients are found inside the frames, in the
// frames' stacking order, and each frame's rectangle is its client's.
TEST_F(WindowsTest, FindsClientsInsideFramesOfAManagerWithoutClientList) {
    Display* display = client_->display();
    const Window manager = client_->Create({});
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (const Window w : {client_->root(), manager}) {
        XChangeProperty(display, w, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&manager), 1);
    }
    // Window managers put WM_STATE on the client window, not on the frame. It is what tells the
    // two apart here.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    // Builds one framed client and returns the client, not the frame. A frame of 220 x 170 around
    // a client of 200 x 140 at 10,20 leaves 10 pixels left, right and below, and 20 above.
    const auto framed = [&](int x, int y, const char* title) {
        const Window frame = client_->Create({.x = x, .y = y, .width = 220, .height = 170});
        const Window inner =
            client_->Create({.title = title, .x = 10, .y = 20, .width = 200, .height = 140, .parent = frame});
        const long state[] = {NormalState, None};
        XChangeProperty(display, inner, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state), 2);
        XMapWindow(display, inner);
        client_->MapAndWait(frame);
        return inner;
    };
    const Window back = framed(100, 100, "back");
    const Window front = framed(150, 150, "front");

    const auto windows = desktop_->TopLevelWindows();
    const auto info = desktop_->Window(back);
    // Inside the back frame, which starts at 100,100, but outside its client, which starts at
    // 110,120, and clear of the front frame, which starts at 150,150.
    const auto atPoint = desktop_->WindowAtPoint({105, 105});

    XDeleteProperty(display, client_->root(), check);
    client_->Sync();
    EXPECT_THAT(OnlyThese(windows, {back, front}), ElementsAre(front, back));
    ASSERT_TRUE(info.has_value());
    // This is the frame's rectangle, 100 + 220 = 320 and 100 + 170 = 270, although the handle
    // asked about is the client's.
    EXPECT_EQ(info->outer, (Rect{100, 100, 320, 270}));
    EXPECT_EQ(info->title, "back");
    EXPECT_EQ(desktop_->Parent(back), kNoWindow);
    EXPECT_EQ(atPoint, back) << "on the frame, the window is its client";
}

// A toolkit's handler, installed after the desktop opened, still receives
// the errors of its own connection, even when it passes them on to the
// handler it replaced (the desktop's).
TEST_F(WindowsTest, ErrorsOfOtherConnectionsReachTheHandlerInstalledBeforeOurs) {
    static XErrorHandler replaced = nullptr;
    static int toolkitCalls = 0;
    // A static keeps its value when the test is repeated within one process, so the count starts
    // afresh here.
    toolkitCalls = 0;
    ASSERT_TRUE(desktop_->IsWindow(desktop_->DesktopWindow()));  // the desktop's handler is in place
    replaced = XSetErrorHandler([](Display* display, XErrorEvent* event) {
        ++toolkitCalls;
        return replaced != nullptr ? replaced(display, event) : 0;
    });
    ASSERT_FALSE(desktop_->IsWindow(0x1FFFFFF0));  // our error, caught by the desktop's trap

    // Mapping a window that does not exist raises an error on the client's connection. Errors
    // arrive asynchronously; the Sync makes this one arrive while the toolkit's handler is still
    // installed.
    XMapWindow(client_->display(), 0x1FFFFFF0);
    client_->Sync();

    XSetErrorHandler(replaced);
    // Exactly one: the client's error was counted, and the desktop's own failed lookup before it
    // was not.
    EXPECT_EQ(toolkitCalls, 1);
}

TEST(OpenX11DesktopTest, ExplainsWhyThereIsNoDesktop) {
    std::string error;
    EXPECT_EQ(platform::OpenX11Desktop(":1999", &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("\":1999\""));

    const char* saved = std::getenv("DISPLAY");
    // Copied because the pointer from getenv need not stay valid once the environment is changed.
    const std::string savedDisplay = saved != nullptr ? saved : "";
    unsetenv("DISPLAY");
    EXPECT_EQ(platform::OpenX11Desktop(nullptr, &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("DISPLAY is not set"));
    // Restored only if it was set before; otherwise an unset DISPLAY would turn into an empty one
    // for later tests.
    if (saved != nullptr) {
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
}

}  // namespace
}  // namespace quibblo::testing
