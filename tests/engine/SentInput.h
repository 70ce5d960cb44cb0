#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/fake/FakeDesktop.h"

namespace quibblo::test {

// One mouse record as a test expects it: when it was sent, its flags, and
// where the cursor was afterwards.
struct SentMouse {
    std::uint32_t time = 0;
    std::uint32_t flags = 0;
    platform::Point cursor;
    friend bool operator==(const SentMouse&, const SentMouse&) = default;
};

inline void PrintTo(const SentMouse& sent, std::ostream* out) {
    *out << "{t=" << sent.time << " flags=0x" << std::hex << sent.flags << std::dec << " at (" << sent.cursor.x << ","
         << sent.cursor.y << ")}";
}

inline std::vector<SentMouse> SentMice(const platform::FakeDesktop& desktop) {
    std::vector<SentMouse> result;
    for (const platform::LoggedInput& input : desktop.InputLog()) {
        if (const platform::MouseInput* mouse = input.Mouse()) {
            result.push_back(SentMouse{input.time, mouse->flags, input.cursor});
        }
    }
    return result;
}

}  // namespace quibblo::test
