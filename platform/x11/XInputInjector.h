#pragma once

#include <X11/Xlib.h>

#include <array>
#include <optional>

#include "platform/Geometry.h"
#include "platform/Input.h"

namespace quibblo::platform::x11 {

// Synthetic input through the XTEST extension, and the state of the pointer
// buttons and keys as the server sees it.
//
// Button records name physical buttons: "left down" presses the button on
// the left of the mouse. The server passes XTEST button numbers through the
// pointer mapping like real presses, so with swapped buttons a "left down"
// reaches programs as the secondary button, just as a real press of that
// button would; that is why callers that want the primary button send
// "right" records when ButtonsSwapped() is true. Button state answers in the
// same physical terms.
class XInputInjector {
public:
    explicit XInputInjector(Display* display) : display_(display), root_(DefaultRootWindow(display)) {}

    // Moves and presses in record order: the move first, then the button
    // transitions left, right, middle (down before up).
    void SendMouse(const MouseInput& input, Size screen);
    // Keys without a key code in the current keyboard map are dropped.
    void SendKey(const KeyInput& input);
    bool IsKeyDown(int virtualKey) const;
    // True when the left physical button acts as button 3.
    bool ButtonsSwapped() const;
    Point CursorPosition() const;
    // The pointer mapping is read once and kept; the server announces a new
    // one with MappingNotify, on which the owner of the connection calls this.
    void ForgetPointerMapping() { pointerMapping_.reset(); }

private:
    // Logical button of each physical button, and how many buttons there are.
    struct PointerMapping {
        std::array<unsigned char, 256> logical{};
        int count = 0;
    };

    bool IsPhysicalButtonDown(int physicalButton) const;
    const PointerMapping& Mapping() const;

    Display* display_;
    Window root_;
    mutable std::optional<PointerMapping> pointerMapping_;
};

}  // namespace quibblo::platform::x11
