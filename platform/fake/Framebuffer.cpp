/*
 * Stores pixels row by row and lets a window paint into them in its own coordinates. Framebuffer
 * ignores writes outside its bounds and allocates its pixels at the first write that lands inside,
 * unless it was built with a non-zero fill. WindowCanvas shifts window coordinates to the target's
 * and lets through only what lies in both the window and the target.
 */
#include "platform/fake/Framebuffer.h"

#include <algorithm>
#include <cstddef>

namespace quibblo::platform {

namespace {

// Rectangles that do not meet give one of zero width or height, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

}  // namespace

Framebuffer::Framebuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (fill != 0) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
    }
}

// Valid only for a point that passed Inside; there is no check here.
std::size_t Framebuffer::IndexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

void Framebuffer::Allocate() {
    if (pixels_.empty()) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    }
}

std::uint32_t Framebuffer::At(int x, int y) const {
    // Pixels not yet allocated read as 0, the value Allocate would give them.
    if (!Inside(x, y) || pixels_.empty()) {
        return 0;
    }
    return pixels_[IndexOf(x, y)];
}

void Framebuffer::Set(int x, int y, std::uint32_t colour) {
    if (Inside(x, y)) {
        Allocate();
        pixels_[IndexOf(x, y)] = colour;
    }
}

void Framebuffer::Fill(const Rect& rect, std::uint32_t colour) {
    const Rect area = Intersect(rect, Rect{0, 0, width_, height_});
    if (area.Width() <= 0 || area.Height() <= 0) {
        return;
    }
    Allocate();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(area.left)),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(area.right)), colour);
    }
}

WindowCanvas::WindowCanvas(Framebuffer& target, Point targetOrigin, const Rect& window)
    : target_(target), targetOrigin_(targetOrigin), window_(window) {
    const Rect targetOnScreen{targetOrigin.x, targetOrigin.y, targetOrigin.x + target.Width(),
                              targetOrigin.y + target.Height()};
    const Rect onScreen = Intersect(window, targetOnScreen);
    // A window from (80, 60) to (180, 120) on a 200 by 100 target at (100, 50) has the visible
    // part (20, 0) to (100, 60). Its pixel (20, 0) lands on target pixel (0, 10).
    visible_ = Rect{onScreen.left - window.left, onScreen.top - window.top, onScreen.right - window.left,
                    onScreen.bottom - window.top};
}

void WindowCanvas::Set(int x, int y, std::uint32_t colour) {
    if (visible_.Contains(Point{x, y})) {
        target_.Set(window_.left + x - targetOrigin_.x, window_.top + y - targetOrigin_.y, colour);
    }
}

void WindowCanvas::Fill(const Rect& rect, std::uint32_t colour) {
    // Clipping happens in window coordinates, before the shift. An empty area stays empty and
    // Framebuffer::Fill returns early.
    const Rect area = Intersect(rect, visible_);
    const int shiftX = window_.left - targetOrigin_.x;
    const int shiftY = window_.top - targetOrigin_.y;
    target_.Fill(Rect{area.left + shiftX, area.top + shiftY, area.right + shiftX, area.bottom + shiftY}, colour);
}

}  // namespace quibblo::platform
