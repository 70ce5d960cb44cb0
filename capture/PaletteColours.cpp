/*
 * Reduces a shallow picture to the colours its palette can hold, in one pass that both fills the
 * palette and rewrites the pixels in place. A map from source colour to shown colour answers
 * repeats, so the nearest-entry search runs at most once per distinct colour. Row-by-row pixel
 * order therefore decides which colours get an entry.
 */
#include "capture/PaletteColours.h"

#include <unordered_map>
#include <vector>

#include <vector>
#include "capture/ColourValue.h"

namespace quibblo {
namespace {

int PaletteSize(int bitsPerPixel) {
    if (bitsPerPixel <= 1) {
        return 2;
    }
    return bitsPerPixel <= 4 ? 16 : 256;
}

int SquaredDistance(ColourValue first, ColourValue second) {
    const int red = RedOf(first) - RedOf(second);
    const int green = GreenOf(first) - GreenOf(second);
    const int blue = BlueOf(first) - BlueOf(second);
    return red * red + green * green + blue * blue;
}

}  // namespace

PlainImage PaletteColours(PlainImage picture) {
    if (!IsPalettedDepth(picture.bitsPerPixel) ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return picture;
    }
    const auto capacity = static_cast<std::size_t>(PaletteSize(picture.bitsPerPixel));
    std::vector<ColourValue> palette;
    std::unordered_map<ColourValue, ColourValue> shownAs;
    for (ColourValue& pixel : picture.pixels) {
        const ColourValue colour = pixel;
        if (const auto known = shownAs.find(colour); known != shownAs.end()) {
            pixel = known->second;
            continue;
        }
        ColourValue shown = colour & 0xFFFFFF;
        if (palette.size() < capacity) {
            palette.push_back(shown);
        } else {
            shown = palette.front();
            for (const ColourValue entry : palette) {
                // With a full 1-bit palette of 0x000000 and 0xFFFFFF, the colour 0x0000C8 is 40000
                // from black and 133075 from white, so it shows as black.
                if (SquaredDistance(colour, entry) < SquaredDistance(colour, shown)) {
                    shown = entry;
                }
            }
        }
        pixel = shownAs[colour] = shown;
    }
    return picture;
}

}  // namespace quibblo
