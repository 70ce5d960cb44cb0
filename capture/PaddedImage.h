#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/PlainImage.h"

namespace quibblo {

// One palette entry or pixel colour, in the stored byte order.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// The 40-byte header at the start of the image block.
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 3780;
    std::int32_t yPelsPerMeter = 3780;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// A small image: one block laid out as a bitmap file body without the file
// header (the 40-byte header, colours-used palette entries of 4 bytes, then
// the rows, bottom row first, each padded to RowBytes). Holds 1-, 4- and
// 8-bit paletted images and 24-bit images stored blue, green, red.
class PaddedImage {
public:
    // Images whose width x height x bits per pixel, divided by 256, exceeds
    // this are refused.
    static constexpr std::uint64_t kMaxMemory = 256000000;
    static constexpr std::size_t kLastErrorCapacity = 256;

    PaddedImage() = default;
    virtual ~PaddedImage() = default;
    PaddedImage(const PaddedImage&) = default;
    PaddedImage& operator=(const PaddedImage&) = default;
    PaddedImage(PaddedImage&&) = default;
    PaddedImage& operator=(PaddedImage&&) = default;

    // Makes a new image, dropping the previous one. The bit count is raised
    // to the next of 1, 4, 8 or 24; the palette starts zeroed. Returns the
    // start of the block, or null with the reason in LastError.
    std::uint8_t* Create(int width, int height, int bitsPerPixel, int imageType);

    // Copies a plain image at its depth: a depth of 8 bits or fewer gives a
    // paletted image whose palette holds the picture's colours in order of
    // first appearance (top row first); colours beyond the palette's size
    // take the nearest entry. Anything deeper gives a 24-bit image.
    bool CreateFromBitmap(const PlainImage& bitmap);

    bool IsValid() const { return !block_.empty(); }
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }
    int BitsPerPixel() const { return header_.bitCount; }
    int ColoursUsed() const { return static_cast<int>(header_.clrUsed); }
    int ImageType() const { return imageType_; }
    std::size_t RowBytes() const { return rowBytes_; }
    const BitmapInfoHeader& Header() const { return header_; }
    // The first stored row, which is the bottom row; null without an image.
    std::uint8_t* Bits() { return block_.empty() ? nullptr : block_.data() + bitsOffset_; }
    const std::uint8_t* Bits() const { return block_.empty() ? nullptr : block_.data() + bitsOffset_; }
    const std::vector<std::uint8_t>& Block() const { return block_; }
    bool IsPaletted() const { return header_.clrUsed != 0; }

    RgbQuad PaletteColour(int index) const;
    bool SetPaletteColour(int index, RgbQuad colour);

    // The colour at column x, row y counted from the bottom row; a paletted
    // pixel is looked up in the palette. Outside the image, or for an index
    // beyond the palette, the result is all zero.
    RgbQuad PixelColour(int x, int y) const;

    const std::string& LastError() const { return lastError_; }

private:
    void Free();
    void SetError(const char* text);
    void WriteHeader();
    std::uint8_t PaletteIndexAt(const std::uint8_t* row, int x) const;
    void SetPaletteIndexAt(std::uint8_t* row, int x, std::uint8_t index);

    BitmapInfoHeader header_;
    std::size_t rowBytes_ = 0;
    std::size_t bitsOffset_ = 0;
    int imageType_ = 0;
    std::vector<std::uint8_t> block_;
    std::string lastError_;
};

}  // namespace quibblo
