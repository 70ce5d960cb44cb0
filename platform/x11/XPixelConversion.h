#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Desktop.h"

namespace quibblo::platform::x11 {

// How the screen's pixel values encode colour: channel masks for true-colour
// visuals, a colour table for indexed ones.
struct PixelLayout {
    unsigned long redMask = 0;
    unsigned long greenMask = 0;
    unsigned long blueMask = 0;
    bool indexed = false;
    // For indexed visuals: blue, green, red of each pixel value.
    std::vector<std::array<std::uint8_t, 3>> palette;
};

// Reads the layout of a visual; for an indexed visual the colour table is
// queried from the colormap (one round trip).
PixelLayout DescribeVisual(Display* display, const Visual& visual, Colormap colormap);

// Copies a screen image into the top-left corner of the 32-bit bottom-up
// blue-green-red buffer; the rest of the buffer is left as it is. The image
// must fit inside the buffer.
void CopyIntoBottomUp(XImage& image, const PixelLayout& layout, ScreenPixels& out);

}  // namespace quibblo::platform::x11
