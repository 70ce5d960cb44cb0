/*
 * Holds a bitmap in one contiguous block: a 40-byte header, the palette if there is one, then the
 * pixel rows, bottom row first and each padded to four bytes. Create sizes and zeroes the block
 * and has to succeed before pixels or palette entries can be set; CreateFromBitmap calls it and
 * then fills both from a plain image. The working header is header_, which WriteHeader copies into
 * the block. A failed creation leaves no block and puts the reason in lastError_.
 */
#include "capture/PaddedImage.h"

#include <climits>
#include <limits>
#include <new>
#include <type_traits>
#include <unordered_map>

namespace quibblo {
namespace {

constexpr std::size_t kHeaderBytes = 40;

// Rounds up to a supported depth: 2 becomes 4, and 5 becomes 8. Everything above 8 becomes 24, so
// 32-bit input is stored in three bytes per pixel.
int RaiseBitCount(int bitsPerPixel) {
    if (bitsPerPixel <= 1) {
        return 1;
    }
    if (bitsPerPixel <= 4) {
        return 4;
    }
    if (bitsPerPixel <= 8) {
        return 8;
    }
    return 24;
}

// width x height x bits / 256 > kMaxMemory, decided without wrapping: the
// product of two 31-bit sides fits 64 bits, and a pixel count above the
// limit times 256 exceeds it whatever the bit count.
bool ExceedsMemoryLimit(int width, int height, int bitCount) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // The division by 256 drops a remainder of up to 255, so that much is still allowed. With a
    // limit of 1, 511 bits would pass and 512 would not.
    const std::uint64_t largestBits = PaddedImage::kMaxMemory * 256 + 255;
    if (pixels > largestBits) {
        return true;
    }
    return pixels * static_cast<std::uint64_t>(bitCount) > largestBits;
}

// Writes the lowest byte first whatever the host's byte order: a 32-bit 40 becomes 28 00 00 00 in
// hex. The pointer is taken by reference and ends just past the value, so consecutive calls lay
// fields end to end.
template <typename T>
void Put(std::uint8_t*& at, T value) {
    auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        *at++ = static_cast<std::uint8_t>(bits & 0xFF);
        bits >>= 8;
    }
}

// Serves only to compare distances, so no square root is needed.
int SquaredDistance(ColourValue colour, RgbQuad entry) {
    const int red = RedOf(colour) - entry.red;
    const int green = GreenOf(colour) - entry.green;
    const int blue = BlueOf(colour) - entry.blue;
    return red * red + green * green + blue * blue;
}

}  // namespace

// Clearing alone would keep the vector's capacity, hence the shrink request. The error text and
// image type are left as they were.
void PaddedImage::Free() {
    block_.clear();
    block_.shrink_to_fit();
    header_ = BitmapInfoHeader{};
    rowBytes_ = 0;
    bitsOffset_ = 0;
}

void PaddedImage::SetError(const char* text) {
    lastError_.assign(text);
    if (lastError_.size() >= kLastErrorCapacity) {
        lastError_.resize(kLastErrorCapacity - 1);
    }
}

// The order of the calls is the layout of the header in the block, so they must not be rearranged.
// The block must already be allocated, and later changes to header_ reach it only through another
// call.
void PaddedImage::WriteHeader() {
    std::uint8_t* at = block_.data();
    Put(at, header_.size);
    Put(at, header_.width);
    Put(at, header_.height);
    Put(at, header_.planes);
    Put(at, header_.bitCount);
    Put(at, header_.compression);
    Put(at, header_.sizeImage);
    Put(at, header_.xPelsPerMeter);
    Put(at, header_.yPelsPerMeter);
    Put(at, header_.clrUsed);
    Put(at, header_.clrImportant);
}

// The old image is dropped first, so it is lost even when the new size is refused. The returned
// pointer is to the start of the header; the object owns the memory, and the next Create or Free
// invalidates it.
std::uint8_t* PaddedImage::Create(int width, int height, int bitsPerPixel, int imageType) {
    Free();
    if (width <= 0 || height <= 0) {
        SetError("PaddedImage::Create : width and height must be greater than zero");
        return nullptr;
    }
    const int bitCount = RaiseBitCount(bitsPerPixel);
    if (ExceedsMemoryLimit(width, height, bitCount)) {
        SetError("CXIMAGE_MAX_MEMORY exceeded");
        return nullptr;
    }
    // Paletted depths get a full table of 2, 16 or 256 entries; 24-bit images have none.
    const std::uint32_t coloursUsed = bitCount == 24 ? 0U : (1U << bitCount);
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount);
    // Rounds a row up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, giving 8 units or
    // 32 bytes, two of them padding.
    const std::uint64_t rowBytes = (rowBits + 31) / 32 * 4;
    const std::uint64_t imageBytes = rowBytes * static_cast<std::uint64_t>(height);
    // The header records the image size in 32 bits; a larger image could not
    // be described, so it is refused like a failed allocation.
    if (imageBytes > std::numeric_limits<std::uint32_t>::max()) {
        SetError("PaddedImage::Create can't allocate memory");
        return nullptr;
    }
    const std::size_t paletteBytes = 4U * coloursUsed;
    try {
        // The zero fill makes each palette entry black and each pixel index 0 until they are set.
        block_.assign(kHeaderBytes + paletteBytes + static_cast<std::size_t>(imageBytes), 0);
    } catch (const std::bad_alloc&) {
        Free();
        SetError("PaddedImage::Create can't allocate memory");
        return nullptr;
    }
    header_.width = width;
    header_.height = height;
    header_.bitCount = static_cast<std::uint16_t>(bitCount);
    header_.sizeImage = static_cast<std::uint32_t>(imageBytes);
    header_.clrUsed = coloursUsed;
    rowBytes_ = static_cast<std::size_t>(rowBytes);
    bitsOffset_ = kHeaderBytes + paletteBytes;
    imageType_ = imageType;
    WriteHeader();
    return block_.data();
}

RgbQuad PaddedImage::PaletteColour(int index) const {
    if (index < 0 || index >= ColoursUsed() || block_.empty()) {
        return {};
    }
    const std::uint8_t* entry = block_.data() + kHeaderBytes + 4 * static_cast<std::size_t>(index);
    // Entries are stored blue, green, red, reserved, the same order SetPaletteColour writes.
    return {entry[0], entry[1], entry[2], entry[3]};
}

bool PaddedImage::SetPaletteColour(int index, RgbQuad colour) {
    if (index < 0 || index >= ColoursUsed() || block_.empty()) {
        return false;
    }
    std::uint8_t* entry = block_.data() + kHeaderBytes + 4 * static_cast<std::size_t>(index);
    entry[0] = colour.blue;
    entry[1] = colour.green;
    entry[2] = colour.red;
    entry[3] = colour.reserved;
    return true;
}

// Does no bounds check; the caller supplies a valid row and column. At 4 bits the even column is
// in the high half, so x = 5 is the low half of byte 2. At 1 bit the leftmost pixel is the top
// bit, so x = 10 is bit 5 of byte 1.
std::uint8_t PaddedImage::PaletteIndexAt(const std::uint8_t* row, int x) const {
    const auto column = static_cast<std::size_t>(x);
    switch (header_.bitCount) {
        case 8: return row[column];
        case 4: return static_cast<std::uint8_t>((row[column / 2] >> (column % 2 == 0 ? 4 : 0)) & 0x0F);
        default: return static_cast<std::uint8_t>((row[column / 8] >> (7 - column % 8)) & 0x01);
    }
}

void PaddedImage::SetPaletteIndexAt(std::uint8_t* row, int x, std::uint8_t index) {
    const auto column = static_cast<std::size_t>(x);
    switch (header_.bitCount) {
        case 8: row[column] = index; break;
        case 4: {
            const int shift = column % 2 == 0 ? 4 : 0;
            // Clears just this pixel's four bits before setting them, so the neighbour sharing the
            // byte survives.
            row[column / 2] =
                static_cast<std::uint8_t>((row[column / 2] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
            break;
        }
        default: {
            const int shift = 7 - static_cast<int>(column % 8);
            row[column / 8] = static_cast<std::uint8_t>((row[column / 8] & ~(1 << shift)) | ((index & 0x01) << shift));
            break;
        }
    }
}

// Here y counts stored rows, so after CreateFromBitmap y = 0 is the bottom row of the picture.
RgbQuad PaddedImage::PixelColour(int x, int y) const {
    if (block_.empty() || x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return {};
    }
    const std::uint8_t* row = Bits() + rowBytes_ * static_cast<std::size_t>(y);
    if (IsPaletted()) {
        return PaletteColour(PaletteIndexAt(row, x));
    }
    const std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x);
    return {pixel[0], pixel[1], pixel[2], 0};
}

bool PaddedImage::CreateFromBitmap(const PlainImage& bitmap) {
    Free();
    if (Create(bitmap.width, bitmap.height, bitmap.bitsPerPixel, 0) == nullptr) {
        return false;
    }
    // The loops below read width x height pixels, so a shorter buffer must be rejected before they
    // start.
    if (bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        Free();
        SetError("GetDIBits failed");
        return false;
    }
    // Remembers the index given to each colour, so the palette search runs once per distinct
    // colour and not once per pixel.
    std::unordered_map<ColourValue, std::uint8_t> paletteIndex;
    int paletteSize = 0;
    auto indexOf = [&](ColourValue colour) -> std::uint8_t {
        if (const auto found = paletteIndex.find(colour); found != paletteIndex.end()) {
            return found->second;
        }
        // Colours take palette entries in order of first appearance, scanning from the top left,
        // until the table is full.
        if (paletteSize < ColoursUsed()) {
            const auto index = static_cast<std::uint8_t>(paletteSize++);
            SetPaletteColour(index,
                             {static_cast<std::uint8_t>(BlueOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
                              static_cast<std::uint8_t>(RedOf(colour)), 0});
            return paletteIndex[colour] = index;
        }
        // With the table full, the closest entry stands in, and a tie keeps the lower index. In a
        // 1-bit image holding black and white, grey (200, 200, 200) is 120000 from black and 9075
        // from white, so it becomes white.
        int nearest = 0;
        for (int entry = 1; entry < paletteSize; ++entry) {
            if (SquaredDistance(colour, PaletteColour(entry)) < SquaredDistance(colour, PaletteColour(nearest))) {
                nearest = entry;
            }
        }
        return paletteIndex[colour] = static_cast<std::uint8_t>(nearest);
    };
    for (int y = 0; y < bitmap.height; ++y) {
        // Flips the picture to bottom-up storage: with height 3, source row 0 goes to stored row
        // 2.
        std::uint8_t* row = Bits() + rowBytes_ * static_cast<std::size_t>(bitmap.height - 1 - y);
        for (int x = 0; x < bitmap.width; ++x) {
            const ColourValue colour = bitmap.At(x, y);
            if (IsPaletted()) {
                SetPaletteIndexAt(row, x, indexOf(colour));
            } else {
                std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x);
                pixel[0] = static_cast<std::uint8_t>(BlueOf(colour));
                pixel[1] = static_cast<std::uint8_t>(GreenOf(colour));
                pixel[2] = static_cast<std::uint8_t>(RedOf(colour));
            }
        }
    }
    return true;
}

}  // namespace quibblo
