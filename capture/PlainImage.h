#pragma once

#include <cstdint>
#include <vector>

#include "capture/ColourValue.h"
#include "resources/RgbImage.h"

namespace quibblo {

// A picture held as plain memory where the template search works with whole
// bitmaps: window snapshots, crops of them, screen areas and template
// pictures. An empty image (no width or no height) stands for a bitmap that
// could not be made.
struct PlainImage {
    int width = 0;
    int height = 0;
    // The colour depth of the display the picture was made for; the template
    // search copies a picture of 8 bits or fewer into a paletted image.
    int bitsPerPixel = 32;
    // width x height colour values, top row first.
    std::vector<ColourValue> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    ColourValue At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The largest plain image or capture that is made, in pixels (a 16384 x 16384
// area); a larger request fails like a bitmap the system cannot create.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;

// A black image of the given size; empty when the size is not positive or
// above kMaxImagePixels.
PlainImage MakePlainImage(int width, int height, int bitsPerPixel);

// A decoded picture as a plain image of the given depth.
PlainImage PlainImageFromRgb(const RgbImage& picture, int bitsPerPixel);

}  // namespace quibblo
