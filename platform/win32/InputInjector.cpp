/*
 * Turns the program's mouse and key events into INPUT records and hands them to SendInput one at a
 * time. Absolute mouse positions are first moved to the middle of their pixel, which needs the
 * screen's size; relative moves go out as they came.
 */
#include "platform/win32/InputInjector.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace quibblo::platform::win32 {

namespace {

constexpr double kNormalisedLast = 65535.0;
constexpr long long kNormalisedSpan = 65536;

// Pixel-independent flags pass through unchanged: the program's mouse flags
// are the system's own values.
constexpr std::uint32_t kMouseFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP |
                                      MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEDOWN |
                                      MOUSEEVENTF_MIDDLEUP | MOUSEEVENTF_ABSOLUTE;

}  // namespace

int CentredNormalised(int normalised, int screenExtent) {
    // With one pixel or none there is nothing to centre, and an extent of 0 would divide by zero
    // below.
    if (screenExtent <= 1) {
        return std::clamp(normalised, 0, 65535);
    }
    const double clamped = std::clamp(normalised, 0, 65535);
    // For 32768 on 1920 pixels this gives pixel 960 and the centred value 32785, which the system
    // maps back to 960. The plain 32768 lies on the pixel's very edge, where losing one unit gives
    // 959.
    const long long pixel = std::lround(clamped * (screenExtent - 1) / kNormalisedLast);
    // The middle of the values that map onto the pixel.
    const long long centred = ((2 * pixel + 1) * kNormalisedSpan) / (2LL * screenExtent);
    return static_cast<int>(std::clamp<long long>(centred, 0, 65535));
}

void SendMouse(const MouseInput& input, Size screen) {
    INPUT record{};
    record.type = INPUT_MOUSE;
    record.mi.dwFlags = input.flags & kMouseFlags;
    if ((input.flags & MouseFlag::Absolute) != 0) {
        record.mi.dx = CentredNormalised(input.dx, screen.width);
        record.mi.dy = CentredNormalised(input.dy, screen.height);
    } else {
        record.mi.dx = input.dx;
        record.mi.dy = input.dy;
    }
    SendInput(1, &record, sizeof record);
}

void SendKey(const KeyInput& input) {
    // Virtual-key codes run from 1 to 254; others are dropped silently.
    if (input.virtualKey <= 0 || input.virtualKey > 0xFE) {
        return;
    }
    INPUT record{};
    record.type = INPUT_KEYBOARD;
    record.ki.wVk = static_cast<WORD>(input.virtualKey);
    record.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(input.virtualKey), MAPVK_VK_TO_VSC));
    record.ki.dwFlags = input.keyUp ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &record, sizeof record);
}

}  // namespace quibblo::platform::win32
