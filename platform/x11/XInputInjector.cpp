#include "platform/x11/XInputInjector.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <vector>

// XInput.h (pulled in by XTest.h) defines a macro of this name, which would
// replace the mouse flag below.
#undef Absolute

namespace quibblo::platform::x11 {
namespace {

// X numbers the physical buttons left 1, middle 2, right 3.
constexpr unsigned int kLeft = 1;
constexpr unsigned int kMiddle = 2;
constexpr unsigned int kRight = 3;

struct ButtonTransition {
    std::uint32_t flag;
    unsigned int button;
    bool press;
};

constexpr std::array<ButtonTransition, 6> kTransitions = {{
    {MouseFlag::LeftDown, kLeft, true},
    {MouseFlag::LeftUp, kLeft, false},
    {MouseFlag::RightDown, kRight, true},
    {MouseFlag::RightUp, kRight, false},
    {MouseFlag::MiddleDown, kMiddle, true},
    {MouseFlag::MiddleUp, kMiddle, false},
}};

// The keys a virtual key code stands for (either Control key counts as held);
// the first is the one pressed. Empty for keys the program never uses.
std::vector<KeySym> KeySymsOf(int virtualKey) {
    if (virtualKey == VirtualKey::Control) {
        return {XK_Control_L, XK_Control_R};
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return {static_cast<KeySym>(XK_0 + (virtualKey - '0'))};
    }
    return {};
}

int PhysicalButtonOf(int virtualKey) {
    switch (virtualKey) {
        case VirtualKey::LeftButton: return kLeft;
        case VirtualKey::RightButton: return kRight;
        case VirtualKey::MiddleButton: return kMiddle;
        default: return 0;
    }
}

// Where the pointer is on the root window and which logical buttons are down
// (one mask bit per button, for the first five).
struct PointerState {
    Point position;
    unsigned int buttons;
};

PointerState QueryPointer(Display* display, Window rootWindow) {
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display, rootWindow, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return PointerState{Point{rootX, rootY}, mask};
}

}  // namespace

void XInputInjector::SendMouse(const MouseInput& input, Size screen) {
    if ((input.flags & MouseFlag::Move) != 0) {
        if ((input.flags & MouseFlag::Absolute) != 0) {
            XTestFakeMotionEvent(display_, -1, NormalisedToPixel(input.dx, screen.width),
                                 NormalisedToPixel(input.dy, screen.height), CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(display_, input.dx, input.dy, CurrentTime);
        }
    }
    for (const ButtonTransition& transition : kTransitions) {
        if ((input.flags & transition.flag) != 0) {
            XTestFakeButtonEvent(display_, transition.button, transition.press ? True : False, CurrentTime);
        }
    }
    XFlush(display_);
}

void XInputInjector::SendKey(const KeyInput& input) {
    const auto keySyms = KeySymsOf(input.virtualKey);
    if (keySyms.empty()) {
        return;
    }
    const KeyCode code = XKeysymToKeycode(display_, keySyms.front());
    if (code == 0) {
        return;
    }
    XTestFakeKeyEvent(display_, code, input.keyUp ? False : True, CurrentTime);
    XFlush(display_);
}

bool XInputInjector::IsKeyDown(int virtualKey) const {
    if (const int physical = PhysicalButtonOf(virtualKey); physical != 0) {
        return IsPhysicalButtonDown(physical);
    }
    std::array<char, 32> keys{};
    XQueryKeymap(display_, keys.data());
    for (const KeySym keySym : KeySymsOf(virtualKey)) {
        const KeyCode code = XKeysymToKeycode(display_, keySym);
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) {
            return true;
        }
    }
    return false;
}

bool XInputInjector::ButtonsSwapped() const {
    const PointerMapping& mapping = Mapping();
    return mapping.count >= 1 && mapping.logical[0] == kRight;
}

Point XInputInjector::CursorPosition() const { return QueryPointer(display_, root_).position; }

const XInputInjector::PointerMapping& XInputInjector::Mapping() const {
    if (!pointerMapping_) {
        PointerMapping mapping;
        mapping.count =
            std::max(0, XGetPointerMapping(display_, mapping.logical.data(), static_cast<int>(mapping.logical.size())));
        pointerMapping_ = mapping;
    }
    return *pointerMapping_;
}

bool XInputInjector::IsPhysicalButtonDown(int physicalButton) const {
    const PointerMapping& mapping = Mapping();
    if (physicalButton > mapping.count) {
        return false;
    }
    // The pointer reports logical buttons; only the first five have a mask bit.
    const int logical = mapping.logical[static_cast<std::size_t>(physicalButton - 1)];
    if (logical < 1 || logical > 5) {
        return false;
    }
    return (QueryPointer(display_, root_).buttons & (Button1Mask << (logical - 1))) != 0;
}

}  // namespace quibblo::platform::x11
