#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace quibblo::platform {

// A block of pixels held as colour values 0x00BBGGRR (red in the low byte),
// rows top-down. Writes and reads outside the block are ignored (reads give
// black). A black block takes no memory until something is drawn on it.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, std::uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t colour);
    // Fills the part of rect (right and bottom excluded) that lies inside.
    void Fill(const Rect& rect, std::uint32_t colour);

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t IndexOf(int x, int y) const;
    void Allocate();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// What a window's content provider draws on: coordinates relative to the
// window's outer rectangle; everything outside the part of the window that
// is being composed is clipped away.
class WindowCanvas {
public:
    // target holds the screen area that starts at targetOrigin (screen
    // coordinates); window is the window's outer rectangle on the screen.
    WindowCanvas(Framebuffer& target, Point targetOrigin, const Rect& window);

    int Width() const { return window_.Width(); }
    int Height() const { return window_.Height(); }
    // The part of the window being composed, in window coordinates; drawing
    // outside it has no effect.
    Rect VisibleArea() const { return visible_; }

    void Set(int x, int y, std::uint32_t colour);
    void Fill(const Rect& rect, std::uint32_t colour);

private:
    Framebuffer& target_;
    Point targetOrigin_;
    Rect window_;
    Rect visible_;
};

}  // namespace quibblo::platform
