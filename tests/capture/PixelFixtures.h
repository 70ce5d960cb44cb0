/*
 * Builds small pictures in memory, from rows of colours or from one flat colour, and turns them
 * into pixel buffers whose pixels are already extracted.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "capture/ColourValue.h"
#include "capture/PixelBuffer.h"
#include "resources/PlainImage.h"

namespace quibblo::testing {

// Pictures written as rows of colour values, top row first.
using Rows = std::vector<std::vector<ColourValue>>;

inline PlainImage ImageOf(const Rows& rows, int bitsPerPixel = 32) {
    PlainImage image;
    image.height = static_cast<int>(rows.size());
    // The first row sets the width, so the rows must be equally long: rows of 3 and 2 colours
    // would give a 3 x 2 picture with 5 pixels instead of 6.
    image.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    image.bitsPerPixel = bitsPerPixel;
    image.pixels.reserve(static_cast<std::size_t>(image.width) * rows.size());
    for (const auto& row : rows) {
        for (const ColourValue colour : row) {
            image.pixels.push_back(colour);
        }
    }
    return image;
}

inline PlainImage FilledImage(int width, int height, ColourValue colour, int bitsPerPixel = 32) {
    PlainImage image = MakePlainImage(width, height, bitsPerPixel);
    image.pixels.assign(image.pixels.size(), colour);
    return image;
}

inline PixelBuffer BitmapOf(const PlainImage& image) {
    PixelBuffer bitmap;
    // The buffer gets a copy, so later changes to image do not reach it. There is nothing to
    // extract until a picture is attached.
    bitmap.Attach(std::make_shared<const PlainImage>(image));
    bitmap.ExtractPixels();
    return bitmap;
}

inline PixelBuffer BitmapOf(const Rows& rows) { return BitmapOf(ImageOf(rows)); }

}  // namespace quibblo::testing
