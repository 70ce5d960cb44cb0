#include "platform/x11/XPixelConversion.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace quibblo::platform::x11 {
namespace {

// Scales the channel selected by mask to 0..255.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    if (bits >= 8) {
        return static_cast<std::uint8_t>(value >> (bits - 8));
    }
    const unsigned long maximum = (1UL << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

bool IsPlainBgrx(const XImage& image, const PixelLayout& layout) {
    return !layout.indexed && image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
           layout.redMask == 0xFF0000 && layout.greenMask == 0x00FF00 && layout.blueMask == 0x0000FF;
}

}  // namespace

PixelLayout DescribeVisual(Display* display, const Visual& visual, Colormap colormap) {
    PixelLayout layout;
    layout.redMask = visual.red_mask;
    layout.greenMask = visual.green_mask;
    layout.blueMask = visual.blue_mask;
    // DirectColor is read like TrueColor: its colormap is almost always the
    // identity ramp.
    layout.indexed = visual.c_class != TrueColor && visual.c_class != DirectColor;
    if (!layout.indexed) {
        return layout;
    }
    const int entries = std::min(visual.map_entries, 256);
    std::vector<XColor> colours(static_cast<std::size_t>(std::max(entries, 0)));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i].pixel = i;
    }
    if (!colours.empty()) {
        XQueryColors(display, colormap, colours.data(), static_cast<int>(colours.size()));
    }
    layout.palette.reserve(colours.size());
    for (const XColor& colour : colours) {
        layout.palette.push_back({static_cast<std::uint8_t>(colour.blue >> 8),
                                  static_cast<std::uint8_t>(colour.green >> 8),
                                  static_cast<std::uint8_t>(colour.red >> 8)});
    }
    return layout;
}

void CopyIntoBottomUp(XImage& image, const PixelLayout& layout, ScreenPixels& out) {
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    const auto destRow = [&](int y) {
        const int stored = out.height - 1 - y;
        return out.bytes.data() + static_cast<std::size_t>(stored) * rowBytes;
    };
    if (IsPlainBgrx(image, layout)) {
        for (int y = 0; y < image.height; ++y) {
            std::memcpy(destRow(y), image.data + static_cast<std::size_t>(y) * image.bytes_per_line,
                        static_cast<std::size_t>(image.width) * 4);
        }
        return;
    }
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = destRow(y);
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(&image, x, y);
            std::uint8_t* target = row + static_cast<std::size_t>(x) * 4;
            if (layout.indexed) {
                if (pixel < layout.palette.size()) {
                    std::memcpy(target, layout.palette[pixel].data(), 3);
                }
            } else {
                target[0] = Channel(pixel, layout.blueMask);
                target[1] = Channel(pixel, layout.greenMask);
                target[2] = Channel(pixel, layout.redMask);
            }
        }
    }
}

}  // namespace quibblo::platform::x11
