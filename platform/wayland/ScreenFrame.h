#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace quibblo::platform::wayland {

// The byte order of one 32-bit pixel of a screen-cast frame, as the
// compositor sends it; the fourth byte is unused or alpha, and ignored.
enum class PixelOrder { BlueFirst, RedFirst };

// One picture of a monitor as the compositor sent it: rows top-down, each
// row `stride` bytes apart, of which the first 4 * width bytes are pixels.
struct ScreenFrame {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    PixelOrder order = PixelOrder::BlueFirst;
    std::vector<std::uint8_t> bytes;

    // True when the sizes are positive and the bytes hold every row.
    bool Consistent() const;
};

// Copies a frame's rows out of a buffer the compositor may reuse. False,
// leaving frame as it was, when the sizes are not positive, the stride is
// shorter than a row, or the buffer is too short for the last row.
bool CopyFrame(const std::uint8_t* data, std::size_t size, int width, int height, std::size_t stride, PixelOrder order,
               ScreenFrame& frame);

// Fills out with the rectangle of the frame (frame coordinates; right and
// bottom excluded) as 32-bit bottom-up blue-green-red rows, as Desktop's
// CaptureScreen delivers them; parts off the frame are black. False for an
// empty or oversized rectangle, a negative corner, or an inconsistent frame.
bool ReadFrameArea(const ScreenFrame& frame, const Rect& rect, ScreenPixels& out);

// True when the square of pixels within `radius` of point (clipped to the
// frames) shows the same colours in both frames. False when the frames differ
// in size or the point lies outside them.
bool SameAround(const ScreenFrame& seen, const ScreenFrame& now, Point point, int radius);

}  // namespace quibblo::platform::wayland
