#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "capture/PixelBuffer.h"
#include "resources/PlainImage.h"

namespace quibblo {

// How the three colour bytes lie in a 32-bit pixel word. A plain image holds
// colour values (red in the low byte); a pixel buffer holds the desktop's
// bytes blue, green, red, unused, which read as a little-endian word put blue
// in the low byte. The fourth byte is never compared.
enum class ChannelOrder { RedFirst, BlueFirst };

// A read-only look at the pixels of a plain image or pixel buffer, or at a
// rectangle of them, without copying: row y (counted from the top) starts at
// top + y * rowStep bytes, each pixel one 32-bit word. rowStep is negative
// for pictures stored bottom row first. The picture must outlive the view.
struct PixelRows {
    const std::uint8_t* top = nullptr;
    std::ptrdiff_t rowStep = 0;
    int width = 0;
    int height = 0;
    ChannelOrder order = ChannelOrder::RedFirst;

    bool Empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* Row(int y) const { return top + rowStep * y; }
    std::uint32_t Word(int x, int y) const {
        std::uint32_t word = 0;
        std::memcpy(&word, Row(y) + 4 * static_cast<std::ptrdiff_t>(x), sizeof word);
        return word;
    }
    // The rectangle of width x height pixels whose top-left pixel is (x, y);
    // the caller keeps it inside this view.
    PixelRows Part(int x, int y, int partWidth, int partHeight) const {
        return {Row(y) + 4 * static_cast<std::ptrdiff_t>(x), rowStep, partWidth, partHeight, order};
    }
    // True when the inclusive area lies wholly inside the view.
    bool Holds(int left, int topRow, int right, int bottom) const {
        return left >= 0 && topRow >= 0 && left <= right && topRow <= bottom && right < width && bottom < height;
    }
};

// The pixels of a true-colour plain image; empty when the image is empty or
// its pixel count does not match its size.
inline PixelRows RowsOf(const PlainImage& image) {
    if (image.Empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return {};
    }
    return {reinterpret_cast<const std::uint8_t*>(image.pixels.data()), 4 * static_cast<std::ptrdiff_t>(image.width),
            image.width, image.height, ChannelOrder::RedFirst};
}

// The pixels of a pixel buffer, top row first; empty without pixels.
inline PixelRows RowsOf(const PixelBuffer& buffer) {
    const platform::Size size = buffer.Size();
    if (!buffer.HasPixels() || size.width <= 0 || size.height <= 0) {
        return {};
    }
    const std::ptrdiff_t rowBytes = 4 * static_cast<std::ptrdiff_t>(size.width);
    return {buffer.Pixels().data() + rowBytes * (size.height - 1), -rowBytes, size.width, size.height,
            ChannelOrder::BlueFirst};
}

// A colour value's word in the given order.
constexpr std::uint32_t WordOf(ColourValue colour, ChannelOrder order) {
    if (order == ChannelOrder::RedFirst) {
        return colour & 0xFFFFFF;
    }
    return static_cast<std::uint32_t>(BlueOf(colour)) | (static_cast<std::uint32_t>(GreenOf(colour)) << 8) |
           (static_cast<std::uint32_t>(RedOf(colour)) << 16);
}

}  // namespace quibblo
