#pragma once

#include <cstdint>

namespace quibblo::platform {

// Mouse-event flags of an input record.
namespace MouseFlag {
inline constexpr std::uint32_t Move = 0x0001;
inline constexpr std::uint32_t LeftDown = 0x0002;
inline constexpr std::uint32_t LeftUp = 0x0004;
inline constexpr std::uint32_t RightDown = 0x0008;
inline constexpr std::uint32_t RightUp = 0x0010;
inline constexpr std::uint32_t MiddleDown = 0x0020;
inline constexpr std::uint32_t MiddleUp = 0x0040;
inline constexpr std::uint32_t Absolute = 0x8000;
}  // namespace MouseFlag

// Virtual key codes used for button state and the keyboard shortcut.
namespace VirtualKey {
inline constexpr int LeftButton = 0x01;
inline constexpr int RightButton = 0x02;
inline constexpr int MiddleButton = 0x04;
inline constexpr int Control = 0x11;
inline constexpr int Digit0 = 0x30;
}  // namespace VirtualKey

// One synthetic mouse record. With MouseFlag::Absolute, dx and dy are
// normalised coordinates 0..65535 across the primary screen.
struct MouseInput {
    int dx = 0;
    int dy = 0;
    std::uint32_t flags = 0;
    friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// Maps a normalised absolute coordinate (0..65535 across the screen) back to
// a pixel: 0 is the first pixel, 65535 the last, rounded to the nearest.
int NormalisedToPixel(int normalised, int screenExtent);

// One synthetic key record.
struct KeyInput {
    int virtualKey = 0;
    bool keyUp = false;
    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

}  // namespace quibblo::platform
