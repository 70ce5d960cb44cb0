// Synthetic mouse and key records through XTEST, and the button and key
// state read back, checked by what a window of another client receives.
#include <gmock/gmock.h>

#include "platform_x11/XServerFixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <optional>

namespace quibblo::testing {
namespace {

namespace MouseFlag = platform::MouseFlag;
namespace VirtualKey = platform::VirtualKey;
using platform::KeyInput;
using platform::MouseInput;
using platform::Point;

using InputTest = XServerTest<BareServer>;

// These must equal the size of the fixture's screen; the first test asserts that before it relies
// on them.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The position is asked for over the test client's own connection, so it does not depend on what
// the desktop under test believes.
Point PointerOf(TestClient& client) {
    const TestClient::PointerState pointer = client.Pointer();
    return Point{pointer.x, pointer.y};
}

// The next event of one of the given types for the window, if it comes.
std::optional<XEvent> NextEvent(TestClient& client, Window window, long mask) {
    XEvent event{};
    // The check does not block and takes a matching event off the queue, so successive calls walk
    // through the events in order of arrival. Events outside the mask stay queued, and the window
    // must have selected the wanted ones beforehand.
    const bool arrived = TestClient::WaitUntil(
        [&] { return XCheckWindowEvent(client.display(), window, mask, &event) != 0; }, std::chrono::seconds(2));
    return arrived ? std::optional<XEvent>(event) : std::nullopt;
}

// A window over the top-left of the screen that reports button and key events.
Window CreateTarget(TestClient& client) {
    const Window target = client.Create({.title = "target", .x = 0, .y = 0, .width = 400, .height = 400});
    // This replaces the event mask that Create set. MapAndWait still works afterwards because it
    // polls the window's attributes instead of waiting for events.
    XSelectInput(client.display(), target, ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask);
    client.MapAndWait(target);
    return target;
}

// Swaps the primary and secondary buttons for the life of the object.
class SwappedButtons {
public:
    // The server refuses to remap a button that is being held, so both the construction and the
    // destruction of this object need all buttons released.
    explicit SwappedButtons(TestClient& client) : client_(client) {
        count_ = XGetPointerMapping(client_.display(), original_.data(), static_cast<int>(original_.size()));
        std::array<unsigned char, 256> swapped = original_;
        // Index 0 stands for physical button 1 and index 2 for button 3, so the usual mapping 1,
        // 2, 3 becomes 3, 2, 1.
        std::swap(swapped[0], swapped[2]);
        // The length must be the count the server reported, not the size of the array, or the
        // request is rejected.
        XSetPointerMapping(client_.display(), swapped.data(), count_);
    }
    ~SwappedButtons() { XSetPointerMapping(client_.display(), original_.data(), count_); }
    // A copy would restore the mapping a second time, possibly while another object still relies
    // on the swap.
    SwappedButtons(const SwappedButtons&) = delete;
    SwappedButtons& operator=(const SwappedButtons&) = delete;

private:
    // Only a reference is held, so the client must outlive this object for the destructor to
    // restore the mapping.
    TestClient& client_;
    std::array<unsigned char, 256> original_{};
    int count_ = 0;
};

TEST_F(InputTest, AbsoluteMovesLandOnThePixelTheNormalisedCoordinatesName) {
    ASSERT_EQ(desktop_->PrimaryScreenSize(), (platform::Size{kScreenWidth, kScreenHeight}));
    // The engine normalises with (65535 / (extent - 1)) * pixel, truncated.
    const auto normalise = [](int pixel, int extent) { return static_cast<int>(65535.0 / (extent - 1) * pixel); };
    // Pixel 1 across becomes 65535 / 1279 = 51.2, cut to 51, which scales back to 0.995.
    // Truncating again would land on pixel 0, so the way back has to round; the pixels next to the
    // edges are here to catch that.
    const Point pixels[] = {{0, 0},
                            {1, 1},
                            {640, 512},
                            {1278, 1022},
                            {kScreenWidth - 1, kScreenHeight - 1},
                            {kScreenWidth - 1, 0},
                            {0, kScreenHeight - 1},
                            {333, 777}};
    for (const Point& pixel : pixels) {
        SCOPED_TRACE(::testing::Message() << pixel.x << "," << pixel.y);
        desktop_->SendMouseInput(MouseInput{normalise(pixel.x, kScreenWidth), normalise(pixel.y, kScreenHeight),
                                            MouseFlag::Move | MouseFlag::Absolute});
        EXPECT_EQ(PointerOf(*client_), pixel);
        EXPECT_EQ(desktop_->CursorPosition(), pixel);
    }

    struct Raw {
        int dx;
        int dy;
        Point expected;
    };
    // The value 32768 scales to 639.51 and 511.51, which round to 640 and 512. Values outside 0 to
    // 65535 are held at the nearest edge, so 70000 gives the last column and -5 the top row.
    const Raw raws[] = {{0, 0, {0, 0}},
                        {65535, 65535, {kScreenWidth - 1, kScreenHeight - 1}},
                        {32768, 32768, {640, 512}},
                        {70000, -5, {kScreenWidth - 1, 0}}};
    for (const Raw& raw : raws) {
        desktop_->SendMouseInput(MouseInput{raw.dx, raw.dy, MouseFlag::Move | MouseFlag::Absolute});
        EXPECT_EQ(PointerOf(*client_), raw.expected) << raw.dx << "," << raw.dy;
    }

    // Without the absolute flag a move is relative to the cursor.
    desktop_->SendMouseInput(MouseInput{-7, 3, MouseFlag::Move});
    // The last raw case left the pointer at (1279, 0), so moving by (-7, 3) ends at (1272, 3).
    EXPECT_EQ(PointerOf(*client_), (Point{kScreenWidth - 8, 3}));
}

TEST_F(InputTest, ButtonRecordsReachTheWindowUnderThePointerAndShowAsHeld) {
    const Window target = CreateTarget(*client_);
    // This is about pixel (117, 94), inside the 400 x 400 target, so the button events below go to
    // that window.
    desktop_->SendMouseInput(MouseInput{6000, 6000, MouseFlag::Move | MouseFlag::Absolute});

    struct Case {
        std::uint32_t down;
        std::uint32_t up;
        int virtualKey;
        unsigned int xButton;
    };
    // X numbers the middle button 2 and the right one 3, so the rows do not follow the order of
    // the X buttons.
    const Case cases[] = {{MouseFlag::LeftDown, MouseFlag::LeftUp, VirtualKey::LeftButton, Button1},
                          {MouseFlag::RightDown, MouseFlag::RightUp, VirtualKey::RightButton, Button3},
                          {MouseFlag::MiddleDown, MouseFlag::MiddleUp, VirtualKey::MiddleButton, Button2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        // Without a move flag the zero coordinates must be ignored. If they were taken as a
        // position, the press would not be reported where the pointer is.
        desktop_->SendMouseInput(MouseInput{0, 0, c.down});
        EXPECT_TRUE(desktop_->IsKeyDown(c.virtualKey));
        // Each button is released before the next case begins, so only the one just pressed may
        // read as held.
        for (const Case& other : cases) {
            if (other.virtualKey != c.virtualKey) {
                EXPECT_FALSE(desktop_->IsKeyDown(other.virtualKey));
            }
        }
        const auto press = NextEvent(*client_, target, ButtonPressMask);
        ASSERT_TRUE(press.has_value());
        EXPECT_EQ(press->xbutton.button, c.xButton);
        EXPECT_EQ((Point{press->xbutton.x_root, press->xbutton.y_root}), PointerOf(*client_));

        desktop_->SendMouseInput(MouseInput{0, 0, c.up});
        EXPECT_FALSE(desktop_->IsKeyDown(c.virtualKey));
        const auto release = NextEvent(*client_, target, ButtonReleaseMask);
        ASSERT_TRUE(release.has_value());
        EXPECT_EQ(release->xbutton.button, c.xButton);
    }
}

// With swapped buttons a record names the physical button: "left" is the
// secondary button for programs, and its state is read as the left button's.
TEST_F(InputTest, SwappedButtonsAreDetectedAndRecordsNamePhysicalButtons) {
    const Window target = CreateTarget(*client_);
    EXPECT_FALSE(desktop_->ButtonsSwapped());
    {
        const SwappedButtons swapped(*client_);
        EXPECT_TRUE(desktop_->ButtonsSwapped());
        // One record both moves and presses; the target has to receive the press at the new
        // position.
        desktop_->SendMouseInput(MouseInput{6000, 6000, MouseFlag::Move | MouseFlag::Absolute | MouseFlag::LeftDown});

        // The server reports the held button after mapping, here as button 3, so the desktop has
        // to translate it back to the physical left button.
        EXPECT_TRUE(desktop_->IsKeyDown(VirtualKey::LeftButton));
        EXPECT_FALSE(desktop_->IsKeyDown(VirtualKey::RightButton));
        const auto press = NextEvent(*client_, target, ButtonPressMask);
        ASSERT_TRUE(press.has_value());
        EXPECT_EQ(press->xbutton.button, static_cast<unsigned int>(Button3));

        // The release has to come before the scope ends, because the mapping cannot be restored
        // while the button is down.
        desktop_->SendMouseInput(MouseInput{0, 0, MouseFlag::LeftUp});
        EXPECT_FALSE(desktop_->IsKeyDown(VirtualKey::LeftButton));
    }
    EXPECT_FALSE(desktop_->ButtonsSwapped());
}

TEST_F(InputTest, ControlZeroRecordsReachTheFocusedWindow) {
    const Window target = CreateTarget(*client_);
    // X gives the focus only to a viewable window, which CreateTarget has waited for.
    XSetInputFocus(client_->display(), target, RevertToParent, CurrentTime);
    // The desktop sends its keys over another connection, and the server keeps no order between
    // connections. The sync makes sure the focus is set first.
    client_->Sync();

    desktop_->SendKeyInput(KeyInput{VirtualKey::Control, false});
    desktop_->SendKeyInput(KeyInput{VirtualKey::Digit0, false});
    EXPECT_TRUE(desktop_->IsKeyDown(VirtualKey::Control));
    EXPECT_TRUE(desktop_->IsKeyDown(VirtualKey::Digit0));
    desktop_->SendKeyInput(KeyInput{VirtualKey::Digit0, true});
    desktop_->SendKeyInput(KeyInput{VirtualKey::Control, true});
    EXPECT_FALSE(desktop_->IsKeyDown(VirtualKey::Control));

    struct Expected {
        int type;
        KeySym keySym;
        bool withControl;
    };
    // An event's state holds the modifiers as they were just before it. The press of Control
    // therefore comes without the Control bit, while its release still carries it.
    const Expected sequence[] = {{KeyPress, XK_Control_L, false},
                                 {KeyPress, XK_0, true},
                                 {KeyRelease, XK_0, true},
                                 {KeyRelease, XK_Control_L, true}};
    for (const Expected& expected : sequence) {
        auto event = NextEvent(*client_, target, KeyPressMask | KeyReleaseMask);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->type, expected.type);
        // Index 0 picks the key's unshifted symbol, so the result does not depend on the modifiers
        // held.
        EXPECT_EQ(XLookupKeysym(&event->xkey, 0), expected.keySym);
        EXPECT_EQ((event->xkey.state & ControlMask) != 0, expected.withControl);
    }
}

}  // namespace
}  // namespace quibblo::testing
