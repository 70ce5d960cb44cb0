#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quibblo {

// A picture held as plain memory: decoded pictures (resources, PNG files),
// window snapshots, crops of them, screen areas and template pictures. An
// empty image (no width or no height) stands for a picture that could not be
// made.
struct PlainImage {
    int width = 0;
    int height = 0;
    // width x height colour values 0x00BBGGRR (red in the low byte), top row
    // first, each row left to right.
    std::vector<std::uint32_t> pixels;
    // The colour depth of the display the picture was made for; the template
    // search compares pictures of 8 bits or fewer by the colours their
    // palette shows. Decoded pictures are 32-bit.
    int bitsPerPixel = 32;

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The largest plain image or capture that is made, in pixels (a 16384 x 16384
// area); a larger request fails like a bitmap the system cannot create.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;

// A black image of the given size; empty when the size is not positive or
// above kMaxImagePixels.
PlainImage MakePlainImage(int width, int height, int bitsPerPixel);

}  // namespace quibblo
