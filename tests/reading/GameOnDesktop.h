#pragma once

#include <functional>
#include <memory>

#include "platform/fake/FakeDesktop.h"
#include "sim/Image.h"

namespace quibblo::testing {

// The demo game's colours (0x00RRGGBB) as colour values (0x00BBGGRR).
inline std::uint32_t ToColourValue(sim::Rgb rgb) {
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// Draws a light page with a picture of the game area on it at offset (window
// coordinates), as a browser shows the game inside its page.
inline void DrawGameArea(platform::WindowCanvas& canvas, const sim::Image& picture, platform::Point offset) {
    const platform::Rect visible = canvas.VisibleArea();
    canvas.Fill(visible, 0xF0F0F0);
    const int left = std::max(visible.left, offset.x);
    const int top = std::max(visible.top, offset.y);
    const int right = std::min(visible.right, offset.x + picture.Width());
    const int bottom = std::min(visible.bottom, offset.y + picture.Height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            canvas.Set(x, y, ToColourValue(picture.Get(x - offset.x, y - offset.y)));
        }
    }
}

}  // namespace quibblo::testing
