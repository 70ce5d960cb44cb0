/*
 * Makes zero-filled pictures, multiplying the size in 64 bits so that 65536 x 65536 is refused as
 * too large instead of overflowing int.
 */
#include "resources/PlainImage.h"

namespace quibblo {

PlainImage MakePlainImage(int width, int height, int bitsPerPixel) {
    PlainImage image;
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxImagePixels) {
        return image;
    }
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bitsPerPixel;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return image;
}

}  // namespace quibblo
