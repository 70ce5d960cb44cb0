// One contract for every desktop: the in-memory desktop the engine's tests
// run on must answer as the real X11 desktop does, so that the fake cannot
// drift from the real thing. Each case runs against both.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/InputPrimitives.h"
#include "platform/Input.h"
#include "platform/WindowTree.h"
#include "platform/fake/VirtualClock.h"
#include "platform_contract/DesktopHarness.h"

namespace quibblo::testing {
namespace {

using platform::Rect;
using platform::WindowHandle;

// The two kinds give the typed fixture one common Make. The in-memory harness has nothing to
// report, so the error text is ignored here.
struct FakeDesktopKind {
    static std::unique_ptr<DesktopHarness> Make(std::string*) { return MakeFakeHarness(); }
};
struct X11DesktopKind {
    static std::unique_ptr<DesktopHarness> Make(std::string* error) { return MakeX11Harness(error); }
};

// Runs each test body once per kind. GoogleTest builds a new fixture for every test, so each
// starts with its own harness. The tests reach members through this-> because the base class
// depends on the template argument.
template <class Kind>
class DesktopContract : public ::testing::Test {
protected:
    // Done here rather than in a constructor, because ASSERT_NE needs a function that returns
    // void. If it fails, the test body is skipped and never touches the null harness.
    void SetUp() override {
        std::string error;
        harness_ = Kind::Make(&error);
        ASSERT_NE(harness_, nullptr) << error;
    }

    platform::Desktop& desktop() { return harness_->desktop(); }

    // The listed windows that the test opened, in list order.
    std::vector<WindowHandle> Ours(const std::vector<WindowHandle>& opened) {
        // A real desktop may list windows of other programs, which are dropped here. The order
        // comes from the desktop, not from the argument: a list of game, other, editor gives game,
        // editor even when asked with {editor, game}.
        std::vector<WindowHandle> listed;
        for (const platform::WindowInfo& info : desktop().TopLevelWindows()) {
            if (std::find(opened.begin(), opened.end(), info.handle) != opened.end()) {
                listed.push_back(info.handle);
            }
        }
        return listed;
    }

    // Derives the class name from the title, so "Editor" gets the class "EditorClass".
    static DesktopHarness::WindowSetup Setup(const char* title, Rect client, std::uint8_t red, std::uint8_t green,
                                             std::uint8_t blue) {
        return {title, std::string(title) + "Class", client, red, green, blue};
    }

    // Destroyed with the fixture, which ends the windows this test opened.
    std::unique_ptr<DesktopHarness> harness_;
};

using DesktopKinds = ::testing::Types<FakeDesktopKind, X11DesktopKind>;
TYPED_TEST_SUITE(DesktopContract, DesktopKinds);

TYPED_TEST(DesktopContract, ListsWindowsFrontToBackWithTitleClassAndFrame) {
    const Rect editorArea{100, 120, 400, 320};
    const WindowHandle editor = this->harness_->Open(this->Setup("Editor", editorArea, 200, 200, 200));
    const WindowHandle game = this->harness_->Open(this->Setup("Game", {300, 200, 700, 600}, 10, 20, 30));
    // A window manager restacks in its own time, so the order is polled for. On the in-memory
    // desktop the condition is evaluated once.
    EXPECT_TRUE(this->harness_->Eventually([&] { return this->Ours({editor, game}) == std::vector{game, editor}; }));
    this->harness_->Raise(editor);
    EXPECT_TRUE(this->harness_->Eventually([&] { return this->Ours({editor, game}) == std::vector{editor, game}; }));

    const auto info = this->desktop().Window(editor);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->title, "Editor");
    EXPECT_EQ(info->className, "EditorClass");
    EXPECT_TRUE(info->visible);
    EXPECT_FALSE(info->minimised);
    // The outer rectangle holds the content and the frame, if any.
    EXPECT_LE(info->outer.left, editorArea.left);
    EXPECT_LE(info->outer.top, editorArea.top);
    EXPECT_GE(info->outer.right, editorArea.right);
    EXPECT_GE(info->outer.bottom, editorArea.bottom);
    // Raising also gives the window the foreground, in both harnesses.
    EXPECT_EQ(this->desktop().ForegroundWindow(), editor);
    // A frame that a window manager has put around the window must not be reported as its parent.
    EXPECT_EQ(this->desktop().Parent(editor), platform::kNoWindow);
}

TYPED_TEST(DesktopContract, ClosedAndMinimisedWindowsAreReportedSo) {
    const WindowHandle closed = this->harness_->Open(this->Setup("Closed", {50, 50, 250, 250}, 0, 0, 255));
    const WindowHandle minimised = this->harness_->Open(this->Setup("Minimised", {300, 50, 500, 250}, 0, 255, 0));
    this->harness_->Close(closed);
    this->harness_->Minimise(minimised);
    EXPECT_TRUE(this->harness_->Eventually([&] { return !this->desktop().IsWindow(closed); }));
    EXPECT_FALSE(this->desktop().Window(closed).has_value());
    EXPECT_TRUE(this->harness_->Eventually([&] {
        const auto info = this->desktop().Window(minimised);
        // The lookup may come back empty, so it is tested before the field is read.
        return info && info->minimised;
    }));
    EXPECT_TRUE(this->Ours({closed}).empty());
}

TYPED_TEST(DesktopContract, WindowAtAPointBelongsToTheFrontWindowThere) {
    const WindowHandle back = this->harness_->Open(this->Setup("Back", {100, 100, 500, 500}, 255, 0, 0));
    const WindowHandle front = this->harness_->Open(this->Setup("Front", {300, 300, 600, 600}, 0, 0, 255));
    // The window found at a point may be nested inside a top-level one, so the result is taken up
    // to its top-level ancestor before it is compared with what Open returned.
    const auto topLevelAt = [&](platform::Point point) {
        return platform::TopLevelAncestor(this->desktop(), this->desktop().WindowAtPoint(point));
    };
    // (400, 400) lies in both windows, (150, 150) only in the back one.
    EXPECT_TRUE(this->harness_->Eventually([&] { return topLevelAt({400, 400}) == front; }));
    EXPECT_EQ(topLevelAt({150, 150}), back);
    // On the 1280 by 1024 screen but outside both windows. What is found there may differ between
    // desktops, so it is only required to be neither of them.
    const WindowHandle nothing = topLevelAt({1200, 1000});
    EXPECT_NE(nothing, back);
    EXPECT_NE(nothing, front);
}

// Rows come bottom-up, each pixel blue, green, red, unused.
TYPED_TEST(DesktopContract, CaptureReadsColoursWithTheBottomRowFirst) {
    // Room between the two for the lower one's frame, if any.
    const WindowHandle top = this->harness_->Open(this->Setup("Top", {200, 100, 400, 300}, 250, 10, 20));
    const WindowHandle bottom = this->harness_->Open(this->Setup("Bottom", {200, 360, 400, 560}, 30, 40, 230));
    // From 10 rows above the top window's lower edge to 10 rows into the
    // bottom window.
    const int from = this->harness_->ContentArea(top).bottom - 10;
    // Taken from the content areas as they are now, since a frame may have shifted them. Without
    // frames the strip runs from 300 - 10 = 290 to 360 + 10 = 370, 80 rows high.
    const int to = this->harness_->ContentArea(bottom).top + 10;
    // Ten rows belong to each window; anything above 20 means that there is a gap between them.
    ASSERT_GT(to - from, 20);
    const Rect area{290, from, 294, to};
    platform::ScreenPixels pixels;
    // A fresh window may not have painted yet, so the capture is repeated until its first byte is
    // 230, the blue of the lower window. The capture has to succeed before the bytes are looked
    // at.
    EXPECT_TRUE(this->harness_->Eventually(
        [&] { return this->desktop().CaptureScreen(area, pixels) && pixels.bytes.at(0) == 230; }));
    ASSERT_EQ(pixels.width, 4);
    ASSERT_EQ(pixels.height, to - from);
    const auto pixelAt = [&](int x, int rowFromBottom) {
        // The second 4 is the width of the strip in pixels, the first the bytes per pixel. Rows
        // are counted from the bottom, as in memory, so nothing is flipped: (3, 79) gives 4 * (79
        // * 4 + 3) = 1276.
        const std::size_t at = 4 * (static_cast<std::size_t>(rowFromBottom) * 4 + static_cast<std::size_t>(x));
        return std::vector<int>{pixels.bytes[at], pixels.bytes[at + 1], pixels.bytes[at + 2]};
    };
    EXPECT_EQ(pixelAt(0, 0), (std::vector<int>{230, 40, 30}));                  // the bottom window
    EXPECT_EQ(pixelAt(3, pixels.height - 1), (std::vector<int>{20, 10, 250}));  // the top window
    // A lower bound, because the desktops need not report the same depth: the in-memory one starts
    // at 32, while the X server is started with 24.
    EXPECT_GE(this->desktop().DisplayDepth(), 24);
}

TYPED_TEST(DesktopContract, MouseInputMovesTheCursorAndHoldsTheButton) {
    const platform::Size screen = this->desktop().PrimaryScreenSize();
    // Both harnesses set up this same size, and the points used in these tests rely on it.
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 1024);
    EXPECT_FALSE(this->desktop().ButtonsSwapped());
    // Waits made through this clock advance virtual time only and do not slow the test.
    platform::VirtualClock clock{0};
    InputPrimitives input(this->desktop(), clock);
    // Away from every window, so that no program takes the press.
    input.MoveCursorTo(1200, 900);
    // One pixel of difference is allowed on each axis, since an absolute move passes through
    // rounded coordinates.
    EXPECT_TRUE(this->harness_->Eventually([&] {
        const platform::Point at = this->desktop().CursorPosition();
        return std::abs(at.x - 1200) <= 1 && std::abs(at.y - 900) <= 1;
    }));
    input.PrimaryButtonDown();
    EXPECT_TRUE(this->harness_->Eventually([&] { return input.IsPrimaryButtonHeld(); }));
    // The buttons are not swapped, as checked above, so the primary button must be the left one.
    EXPECT_TRUE(this->desktop().IsKeyDown(platform::VirtualKey::LeftButton));
    // The X server is shared by later tests, so the button must not stay pressed.
    input.PrimaryButtonUp();
    EXPECT_TRUE(this->harness_->Eventually([&] { return !input.IsPrimaryButtonHeld(); }));
}

}  // namespace
}  // namespace quibblo::testing
