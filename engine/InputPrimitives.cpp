/*
 * Turns requests for moves and clicks into single mouse records sent through the Desktop, with
 * pauses taken from the Clock. A window click picks a random point, looks up the window, moves the
 * cursor, then presses, waits and releases. The primary-button calls apply the user's swap setting
 * themselves, while ClickButton sends exactly the button it is given, so ClickInWindow swaps
 * beforehand. The random source is the shared mutable state, and its mutex covers one draw or
 * reseed at a time.
 */
#include "engine/InputPrimitives.h"

#include <algorithm>
#include <limits>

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

constexpr double kAbsoluteRange = 65535.0;
constexpr std::uint32_t kDoubleClickGap = 10;
constexpr int kPressTimeBase = 8;
constexpr int kPressTimeSpread = 8;

// (65535 / last pixel) * coordinate, truncated toward zero.
int Normalise(int coordinate, int screenPixels) {
    // At least 1, so a reported size of 0 or 1 pixel does not divide by zero. On a width of 1920,
    // coordinate 960 gives 65535 / 1919 * 960 = 32784.57, sent as 32784.
    const int last = std::max(screenPixels - 1, 1);
    const double value = kAbsoluteRange / last * coordinate;
    // Converting a double outside the range of int is undefined, hence the clamp. Negative
    // coordinates stay negative.
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

struct ButtonFlags {
    std::uint32_t down;
    std::uint32_t up;
};

ButtonFlags FlagsOf(MouseButton button) {
    switch (button) {
        case MouseButton::Right: return {RightDown, RightUp};
        case MouseButton::Middle: return {MiddleDown, MiddleUp};
        case MouseButton::Left: break;
    }
    // Left and any value outside the enum end here. These are physical buttons, with no regard to
    // the swap setting.
    return {LeftDown, LeftUp};
}

}  // namespace

InputPrimitives::InputPrimitives(platform::Desktop& desktop, platform::Clock& clock, std::uint32_t seed)
    : desktop_(desktop), clock_(clock), random_(seed) {}

void InputPrimitives::Seed(std::uint32_t seed) {
    std::lock_guard lock(randomMutex_);
    random_.seed(seed);
}

int InputPrimitives::NextRandom() {
    std::lock_guard lock(randomMutex_);
    // minstd_rand yields 1 to 2147483646, which fits an int and stays positive, so the remainders
    // taken from it are never negative.
    return static_cast<int>(random_());
}

int InputPrimitives::MoveCursorTo(int x, int y) {
    const platform::Size screen = desktop_.PrimaryScreenSize();
    desktop_.SendMouseInput({Normalise(x, screen.width), Normalise(y, screen.height), Move | Absolute});
    return 1;
}

// Without the Move flag the zero coordinates are ignored and the button acts where the cursor is.
void InputPrimitives::SendButton(std::uint32_t flags) { desktop_.SendMouseInput({0, 0, flags}); }

void InputPrimitives::PrimaryButtonDown() { SendButton(desktop_.ButtonsSwapped() ? RightDown : LeftDown); }

void InputPrimitives::PrimaryButtonUp() { SendButton(desktop_.ButtonsSwapped() ? RightUp : LeftUp); }

void InputPrimitives::PrimaryClick() {
    PrimaryButtonDown();
    PrimaryButtonUp();
}

bool InputPrimitives::IsPrimaryButtonHeld() const { return IsButtonHeld(false); }

bool InputPrimitives::IsButtonHeld(bool secondary) const {
    const bool leftIsPrimary = !desktop_.ButtonsSwapped();
    // The key state is asked by physical button. With the buttons swapped, the primary is the
    // right one and the secondary the left.
    const bool askLeft = secondary ? !leftIsPrimary : leftIsPrimary;
    return desktop_.IsKeyDown(askLeft ? platform::VirtualKey::LeftButton : platform::VirtualKey::RightButton);
}

platform::Point InputPrimitives::WindowToScreen(platform::WindowHandle window, platform::Point point) const {
    const auto info = desktop_.Window(window);
    if (!info) {
        return point;
    }
    return platform::Point{info->outer.left + point.x, info->outer.top + point.y};
}

void InputPrimitives::ClickButton(MouseButton button) {
    const ButtonFlags flags = FlagsOf(button);
    SendButton(flags.down);
    // Holds the button for 8 to 15 ms: the base of 8 plus a remainder of 0 to 7.
    clock_.Sleep(static_cast<std::uint32_t>(kPressTimeBase + NextRandom() % kPressTimeSpread));
    SendButton(flags.up);
}

bool InputPrimitives::ClickInWindow(platform::WindowHandle window, const platform::Rect& rect, MouseButton button,
                                    bool restoreCursor, bool doubleClick, std::uint32_t delayBeforeRestore,
                                    std::uint32_t delayAfterMove) {
    // Also guards the remainders below against a zero divisor.
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        return false;
    }
    // The caller names a logical button, and ClickButton needs the physical one. Middle is
    // unaffected by the swap.
    if (button != MouseButton::Middle && desktop_.ButtonsSwapped()) {
        button = button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
    }
    // A left edge of 100 and a width of 10 give 100 to 109. Both draws happen before the window is
    // looked up, so a call for a vanished window still advances the random sequence.
    const int x = rect.left + NextRandom() % rect.Width();
    const int y = rect.top + NextRandom() % rect.Height();
    // One look at the window gives both its existence and its position, so a
    // window that vanishes in between cannot send the click elsewhere.
    const auto info = desktop_.Window(window);
    if (!info) {
        return false;
    }
    // Has to be read before the move, or the restore would return to the click point.
    const platform::Point saved = desktop_.CursorPosition();
    MoveCursorTo(info->outer.left + x, info->outer.top + y);
    clock_.Sleep(delayAfterMove);
    ClickButton(button);
    if (doubleClick) {
        clock_.Sleep(kDoubleClickGap);
        ClickButton(button);
    }
    if (restoreCursor) {
        clock_.Sleep(delayBeforeRestore);
        MoveCursorTo(saved.x, saved.y);
    }
    return true;
}

bool InputPrimitives::ClickInWindowOnce(platform::WindowHandle window, const platform::Rect& rect, MouseButton button,
                                        bool restoreCursor, std::uint32_t delayBeforeRestore,
                                        std::uint32_t delayAfterMove) {
    return ClickInWindow(window, rect, button, restoreCursor, false, delayBeforeRestore, delayAfterMove);
}

}  // namespace quibblo
