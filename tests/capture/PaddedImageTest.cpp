/*
 * Checks an image kept as one memory block: a 40-byte header, a palette of four bytes per entry at
 * low depths, then the pixel rows. Rows are stored from the bottom up and padded to a multiple of
 * four bytes, and PixelColour counts y from the bottom too, while a PlainImage counts it from the
 * top. The tests go from the layout that Create makes, through its errors and the reading of
 * pixels at each depth, to CreateFromBitmap, which builds such a block from a PlainImage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PixelFixtures.h"
#include "capture/PaddedImage.h"

namespace quibblo {
namespace {

using testing::ImageOf;
using testing::Rows;

// Joins four bytes with the lowest first, so the header is read the same way whatever the byte
// order or alignment of the machine.
std::uint32_t ReadUint32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// What Create is asked for and what it makes of it. A coloursUsed of 0 means that the image has no
// palette. Rows of ten pixels need padding at every depth: 10 bits take 2 bytes and become 4, 4
// bits take 5 and become 8, 8 bits take 10 and become 12, 24 bits take 30 and become 32.
struct DepthCase {
    int requested;
    int bitCount;
    int coloursUsed;
    std::size_t rowBytesForWidth10;
};

class PaddedImageDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(PaddedImageDepth, RaisesTheBitCountAndLaysOutTheBlock) {
    const DepthCase& depth = GetParam();
    PaddedImage image;
    const std::uint8_t* block = image.Create(10, 3, depth.requested, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(image.BitsPerPixel(), depth.bitCount);
    EXPECT_EQ(image.ColoursUsed(), depth.coloursUsed);
    EXPECT_EQ(image.IsPaletted(), depth.coloursUsed != 0);
    EXPECT_EQ(image.RowBytes(), depth.rowBytesForWidth10);
    // The pixels follow the header and palette directly: at 8 bits they start at 40 + 4 * 256 =
    // 1064, and with three rows of 12 bytes the block is 1100 bytes long.
    EXPECT_EQ(image.Bits(), block + 40 + 4 * depth.coloursUsed);
    EXPECT_EQ(image.Block().size(),
              40 + 4 * static_cast<std::size_t>(depth.coloursUsed) + 3 * depth.rowBytesForWidth10);
    // The header at the start of the block.
    EXPECT_EQ(ReadUint32(block), 40u);
    EXPECT_EQ(ReadUint32(block + 4), 10u);
    EXPECT_EQ(ReadUint32(block + 8), 3u);
    EXPECT_EQ(block[12] | block[13] << 8, 1);
    EXPECT_EQ(block[14] | block[15] << 8, depth.bitCount);
    EXPECT_EQ(ReadUint32(block + 16), 0u);
    // This size covers the padded rows alone, without header and palette: 3 * 32 = 96 at 24 bits.
    EXPECT_EQ(ReadUint32(block + 20), 3 * depth.rowBytesForWidth10);
    EXPECT_EQ(ReadUint32(block + 24), 3780u);
    EXPECT_EQ(ReadUint32(block + 28), 3780u);
    EXPECT_EQ(ReadUint32(block + 32), static_cast<std::uint32_t>(depth.coloursUsed));
    EXPECT_EQ(ReadUint32(block + 36), 0u);
    // A new palette is all zero. At 24 bits there are no entries and the loop does not run.
    for (int entry = 0; entry < depth.coloursUsed; ++entry) {
        EXPECT_EQ(image.PaletteColour(entry), RgbQuad{});
    }
}

// A depth between two supported ones goes up to the next, as 2 to 4 and 5 to 8; a request for 32
// comes down to 24.
INSTANTIATE_TEST_SUITE_P(PaddedImage, PaddedImageDepth,
                         ::testing::Values(DepthCase{0, 1, 2, 4}, DepthCase{1, 1, 2, 4}, DepthCase{2, 4, 16, 8},
                                           DepthCase{4, 4, 16, 8}, DepthCase{5, 8, 256, 12}, DepthCase{8, 8, 256, 12},
                                           DepthCase{16, 24, 0, 32}, DepthCase{24, 24, 0, 32},
                                           DepthCase{32, 24, 0, 32}));

struct CreateErrorCase {
    int width;
    int height;
    int bitsPerPixel;
    const char* error;
};

class PaddedImageCreateError : public ::testing::TestWithParam<CreateErrorCase> {};

TEST_P(PaddedImageCreateError, ReturnsNullWithTheReason) {
    PaddedImage image;
    // A valid image comes first, so that the checks below show a failed Create giving up the
    // earlier block as well.
    ASSERT_NE(image.Create(4, 4, 24, 0), nullptr);
    EXPECT_EQ(image.Create(GetParam().width, GetParam().height, GetParam().bitsPerPixel, 0), nullptr);
    EXPECT_EQ(image.LastError(), GetParam().error);
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Bits(), nullptr);
}

constexpr const char* kZeroSize = "PaddedImage::Create : width and height must be greater than zero";
constexpr const char* kTooLarge = "CXIMAGE_MAX_MEMORY exceeded";
constexpr const char* kNoMemory = "PaddedImage::Create can't allocate memory";

// The limit is 256000 * 256000 bits, or 8,192,000,000 bytes, and is itself still allowed; one more
// column is too much. The limit is tested before memory is asked for, which is why only the last
// case gets the memory error.
INSTANTIATE_TEST_SUITE_P(PaddedImage, PaddedImageCreateError,
                         ::testing::Values(CreateErrorCase{0, 5, 24, kZeroSize}, CreateErrorCase{5, 0, 24, kZeroSize},
                                           CreateErrorCase{-3, 5, 24, kZeroSize},
                                           // 2^17 x 2^17 x 8 bits wraps to 0 in 32 bits; it is far over the limit.
                                           CreateErrorCase{131072, 131072, 8, kTooLarge},
                                           CreateErrorCase{256001, 256000, 1, kTooLarge},
                                           CreateErrorCase{65536, 65536, 24, kTooLarge},
                                           // Exactly at the limit, but its 8 GB could not be described by the header.
                                           CreateErrorCase{256000, 256000, 1, kNoMemory}));

TEST(PaddedImage, PixelColourReadsPalettedRowsFromTheBottom) {
    PaddedImage image;
    ASSERT_NE(image.Create(9, 2, 8, 0), nullptr);
    // An RgbQuad lists blue, green, red and a reserved byte, in that order.
    ASSERT_TRUE(image.SetPaletteColour(0, {1, 2, 3, 0}));
    ASSERT_TRUE(image.SetPaletteColour(7, {10, 20, 30, 0}));
    EXPECT_FALSE(image.SetPaletteColour(256, {}));
    image.Bits()[4] = 7;                     // bottom row, x = 4
    // Nine pixels of one byte are padded to 12, so this is byte 12 + 8 = 20.
    image.Bits()[image.RowBytes() + 8] = 7;  // top row, x = 8
    EXPECT_EQ(image.PixelColour(4, 0), (RgbQuad{10, 20, 30, 0}));
    EXPECT_EQ(image.PixelColour(8, 1), (RgbQuad{10, 20, 30, 0}));
    // Nothing wrote this pixel: Create must clear the rows for it to show entry 0.
    EXPECT_EQ(image.PixelColour(0, 0), (RgbQuad{1, 2, 3, 0}));
}

TEST(PaddedImage, PixelColourTakesTheHighNibbleFirst) {
    PaddedImage image;
    ASSERT_NE(image.Create(3, 1, 4, 0), nullptr);
    image.SetPaletteColour(1, {1, 1, 1, 0});
    image.SetPaletteColour(2, {2, 2, 2, 0});
    image.SetPaletteColour(15, {15, 15, 15, 0});
    // 0x12 holds index 1 for x = 0 and index 2 for x = 1. In the next byte only the high half, 15,
    // belongs to the picture; the low half is padding.
    image.Bits()[0] = 0x12;
    image.Bits()[1] = 0xF0;
    EXPECT_EQ(image.PixelColour(0, 0).red, 1);
    EXPECT_EQ(image.PixelColour(1, 0).red, 2);
    EXPECT_EQ(image.PixelColour(2, 0).red, 15);
}

TEST(PaddedImage, PixelColourTakesTheMostSignificantBitFirst) {
    PaddedImage image;
    ASSERT_NE(image.Create(10, 1, 1, 0), nullptr);
    image.SetPaletteColour(1, {255, 255, 255, 0});
    // 0x81 is 1000 0001 and sets x = 0 and x = 7; 0x40 is 0100 0000 and sets the second pixel of
    // the next byte, x = 9.
    image.Bits()[0] = 0x81;
    image.Bits()[1] = 0x40;
    const int set[] = {0, 7, 9};
    for (int x = 0; x < 10; ++x) {
        const bool white = x == set[0] || x == set[1] || x == set[2];
        EXPECT_EQ(image.PixelColour(x, 0).blue, white ? 255 : 0) << x;
    }
}

TEST(PaddedImage, PixelColourOfATrueColourImageIsTheStoredTriple) {
    PaddedImage image;
    ASSERT_NE(image.Create(2, 2, 24, 0), nullptr);
    // Two pixels take 6 bytes and the row is padded to 8, so the top row starts at byte 8 and its
    // pixel x = 1 at byte 3 of that row.
    std::uint8_t* top = image.Bits() + image.RowBytes();
    top[3] = 0x44;
    top[4] = 0x55;
    top[5] = 0x66;
    EXPECT_EQ(image.PixelColour(1, 1), (RgbQuad{0x44, 0x55, 0x66, 0}));
    // Outside the image the colour is all zero.
    EXPECT_EQ(image.PixelColour(2, 0), RgbQuad{});
    EXPECT_EQ(image.PixelColour(0, -1), RgbQuad{});
    EXPECT_EQ(PaddedImage().PixelColour(0, 0), RgbQuad{});
}

TEST(PaddedImage, CreateFromBitmapCopiesATrueColourPictureBottomUp) {
    const PlainImage picture = ImageOf(Rows{{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}});
    PaddedImage image;
    ASSERT_TRUE(image.CreateFromBitmap(picture));
    EXPECT_EQ(image.BitsPerPixel(), 24);
    EXPECT_FALSE(image.IsPaletted());
    EXPECT_EQ(image.ImageType(), 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const ColourValue colour = picture.At(x, y);
            // Picture row 0 is the top one and is found at y = 1 here.
            EXPECT_EQ(image.PixelColour(x, 1 - y),
                      (RgbQuad{static_cast<std::uint8_t>(BlueOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
                               static_cast<std::uint8_t>(RedOf(colour)), 0}));
        }
    }
    // The first stored row is the picture's bottom row, blue first.
    EXPECT_EQ(image.Bits()[0], 0x0A);
    EXPECT_EQ(image.Bits()[2], 0x0C);
}

TEST(PaddedImage, CreateFromBitmapOfALowDepthPictureBuildsAPalette) {
    const PlainImage picture = ImageOf(Rows{{0x0000FF, 0x00FF00}, {0x0000FF, 0x0000F0}}, 1);
    PaddedImage image;
    ASSERT_TRUE(image.CreateFromBitmap(picture));
    EXPECT_EQ(image.BitsPerPixel(), 1);
    EXPECT_TRUE(image.IsPaletted());
    // Entries are filled in the order in which colours first appear, from the top row down: red,
    // then green. The later 0x0000F0 is 15 away from red and far from green.
    EXPECT_EQ(image.PaletteColour(0), (RgbQuad{0, 0, 0xFF, 0}));
    EXPECT_EQ(image.PaletteColour(1), (RgbQuad{0, 0xFF, 0, 0}));
    EXPECT_EQ(image.PixelColour(0, 1), (RgbQuad{0, 0, 0xFF, 0}));
    EXPECT_EQ(image.PixelColour(1, 1), (RgbQuad{0, 0xFF, 0, 0}));
    // A third colour does not fit two entries and takes the nearest.
    EXPECT_EQ(image.PixelColour(1, 0), (RgbQuad{0, 0, 0xFF, 0}));
}

TEST(PaddedImage, CreateFromBitmapFailures) {
    PaddedImage image;
    EXPECT_FALSE(image.CreateFromBitmap(PlainImage{}));
    EXPECT_EQ(image.LastError(), kZeroSize);
    PlainImage inconsistent = ImageOf(Rows{{1, 2}, {3, 4}});
    // Three pixels remain for a 2 x 2 picture, which must be refused before they are copied.
    inconsistent.pixels.pop_back();
    EXPECT_FALSE(image.CreateFromBitmap(inconsistent));
    EXPECT_EQ(image.LastError(), "GetDIBits failed");
    EXPECT_FALSE(image.IsValid());
}

}  // namespace
}  // namespace quibblo
