/*
 * Checks the packing and distance of colours, the pixel buffer with its template matching, and the
 * capture of a screen rectangle into it. The buffer stores four bytes per pixel with the bottom
 * row first, while PixelAt and the matching functions count y from the top. Reads that fall
 * outside the stored pixels give black, and the matching relies on that near the edges. A capture
 * excludes its right and bottom edges and empties the buffer when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PixelFixtures.h"
#include "capture/ColourValue.h"
#include "capture/PixelBuffer.h"
#include "capture/PixelMatching.h"
#include "platform/fake/FakeDesktop.h"

namespace quibblo {
namespace {

using testing::BitmapOf;
using testing::Rows;

constexpr ColourValue kBlack = 0x000000;
// White is also passed as the transparent colour in most matches below: a white template pixel is
// then not compared.
constexpr ColourValue kWhite = 0xFFFFFF;

// Read as hexadecimal the value runs blue, green, red: 0x332211 has red 0x11, not 0x33.
TEST(ColourValue, PacksRedInTheLowByte) {
    EXPECT_EQ(MakeColour(0x11, 0x22, 0x33), 0x332211u);
    EXPECT_EQ(RedOf(0x332211), 0x11);
    EXPECT_EQ(GreenOf(0x332211), 0x22);
    EXPECT_EQ(BlueOf(0x332211), 0x33);
}

TEST(ColourValue, DistanceIsEuclideanOverTheThreeChannels) {
    EXPECT_DOUBLE_EQ(ColourDistance(MakeColour(3, 4, 0), kBlack), 5.0);
    // The channels differ by 2, 3 and 6, and 4 + 9 + 36 = 49.
    EXPECT_DOUBLE_EQ(ColourDistance(MakeColour(10, 20, 30), MakeColour(12, 23, 36)), 7.0);
    EXPECT_DOUBLE_EQ(ColourDistance(kWhite, kBlack), std::sqrt(3.0 * 255 * 255));
}

// A 3 x 2 picture whose every pixel is different.
const Rows kThreeByTwo = {{0x000001, 0x000002, 0x000003}, {0x000004, 0x000005, 0x000006}};

struct PixelAtCase {
    int x;
    int y;
    ColourValue expected;
};

class PixelAtRangeRule : public ::testing::TestWithParam<PixelAtCase> {};

// The cases fit a single index, (height - 1 - y) * width + x, tested against the number of stored
// pixels and not x and y by themselves. The 3 x 2 picture is stored as 4, 5, 6, 1, 2, 3. So (3, 1)
// gives index 3 and reads 1, (-1, 0) gives index 2 and reads 6, and (3, 0) gives index 6, which is
// past the end and reads black.
TEST_P(PixelAtRangeRule, TestsOnlyTheLinearIndex) {
    const PixelBuffer bitmap = BitmapOf(kThreeByTwo);
    EXPECT_EQ(bitmap.PixelAt(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PixelBuffer, PixelAtRangeRule,
                         ::testing::Values(PixelAtCase{0, 0, 0x000001},   // top-left
                                           PixelAtCase{2, 0, 0x000003},   // top-right
                                           PixelAtCase{2, 1, 0x000006},   // bottom-right: last stored pixel
                                           PixelAtCase{0, 1, 0x000004},   // bottom-left: first stored pixel
                                           PixelAtCase{0, 2, 0},          // one row below: negative index
                                           PixelAtCase{3, 1, 0x000001},   // x = width wraps to (0, 0)
                                           PixelAtCase{-1, 0, 0x000006},  // x = -1 reads the row below's end
                                           PixelAtCase{3, 0, 0},          // past the last stored pixel
                                           PixelAtCase{-1, 1, 0},         // before the first stored pixel
                                           PixelAtCase{0, -1, 0}));       // one row above the picture

TEST(PixelBuffer, StartsEmptyAndReadsBlackEverywhere) {
    const PixelBuffer bitmap;
    EXPECT_FALSE(bitmap.HasPixels());
    EXPECT_EQ(bitmap.Size(), (platform::Size{0, 0}));
    EXPECT_EQ(bitmap.PixelAt(0, 0), 0u);
    EXPECT_EQ(bitmap.ForegroundColour(), kBlack);
    EXPECT_EQ(bitmap.BackgroundColour(), kWhite);
}

TEST(PixelBuffer, StoresRowsBottomUpBlueFirst) {
    const PixelBuffer bitmap = BitmapOf(Rows{{0x332211}, {0x665544}});
    // Two pixels of four bytes each, as rows get no further padding. The fourth byte of a pixel is
    // not checked here.
    ASSERT_EQ(bitmap.Pixels().size(), 8u);
    // The first stored row is the bottom row of the picture.
    EXPECT_EQ(bitmap.Pixels()[0], 0x66);
    EXPECT_EQ(bitmap.Pixels()[1], 0x55);
    EXPECT_EQ(bitmap.Pixels()[2], 0x44);
    EXPECT_EQ(bitmap.Pixels()[4], 0x33);
    // The size is width first: one column, two rows.
    EXPECT_EQ(bitmap.Size(), (platform::Size{1, 2}));
}

TEST(PixelBuffer, ExtractPixelsWithoutAPictureFailsAndKeepsTheBuffer) {
    PixelBuffer bitmap;
    EXPECT_FALSE(bitmap.ExtractPixels());
    // Attach takes the picture as it is; it is ExtractPixels that compares the pixel count with
    // the size, here three against four.
    bitmap.Attach(std::make_shared<const PlainImage>(PlainImage{2, 2, {1, 2, 3}}));  // one pixel short
    EXPECT_FALSE(bitmap.ExtractPixels());
    EXPECT_FALSE(bitmap.HasPixels());
}

struct LimitCase {
    ColourValue imagePixel;
    bool matches;
};

class MatchAtLimit : public ::testing::TestWithParam<LimitCase> {};

// The template is one black pixel, so the distance is the length of the image pixel's own colour.
// MatchBitmapAt takes no limit and must agree with MatchAt at kTemplateLimit.
TEST_P(MatchAtLimit, PassesAtTheLimitAndFailsBeyond) {
    const PixelBuffer image = BitmapOf(Rows{{GetParam().imagePixel}});
    const PixelBuffer templateBitmap = BitmapOf(Rows{{kBlack}});
    EXPECT_EQ(templateBitmap.MatchAt(image, 0, 0, kWhite, kTemplateLimit), GetParam().matches);
    EXPECT_EQ(MatchBitmapAt(templateBitmap, image, 0, 0, kWhite), GetParam().matches);
}

// The limit of 28 itself still matches. Three channels of 16 give the root of 768, about 27.7;
// three of 17 give the root of 867, about 29.4.
INSTANTIATE_TEST_SUITE_P(PixelBuffer, MatchAtLimit,
                         ::testing::Values(LimitCase{MakeColour(28, 0, 0), true},  // exactly 28.0
                                           LimitCase{MakeColour(0, 0, 28), true},
                                           LimitCase{MakeColour(29, 0, 0), false},
                                           LimitCase{MakeColour(28, 1, 0), false},   // 28.018
                                           LimitCase{MakeColour(16, 16, 16), true},  // 27.7
                                           LimitCase{MakeColour(17, 17, 17), false}));

TEST(PixelBuffer, MatchAtComparesAtTheOffsetAndSkipsTransparentPixels) {
    const PixelBuffer image = BitmapOf(Rows{{0, 0, 0, 0}, {0, 0x0000FF, 0x00FF00, 0}, {0, 0xFF0000, 0x123456, 0}});
    const PixelBuffer templateBitmap = BitmapOf(Rows{{0x0000FF, 0x00FF00}, {0xFF0000, kWhite}});
    // The white template pixel falls on 0x123456 and is skipped, so the other three decide.
    EXPECT_TRUE(templateBitmap.MatchAt(image, 1, 1, kWhite, kTemplateLimit));
    // One column to the left, the red template pixel meets black, a distance of 255.
    EXPECT_FALSE(templateBitmap.MatchAt(image, 0, 1, kWhite, kTemplateLimit));
    // With another transparent colour the white pixel is compared and fails.
    EXPECT_FALSE(templateBitmap.MatchAt(image, 1, 1, kBlack, kTemplateLimit));
}

TEST(PixelBuffer, ATemplateWithNothingToCompareNeverMatches) {
    const PixelBuffer whiteImage = BitmapOf(Rows{{kWhite, kWhite}, {kWhite, kWhite}});
    const PixelBuffer allWhite = BitmapOf(Rows{{kWhite, kWhite}, {kWhite, kWhite}});
    // The pixels are equal, yet all of them are transparent. A match needs at least one compared
    // pixel, or such a template would be found everywhere.
    EXPECT_FALSE(allWhite.MatchAt(whiteImage, 0, 0, kWhite, kTemplateLimit));
    const PixelBuffer empty;
    EXPECT_FALSE(empty.MatchAt(whiteImage, 0, 0, kWhite, kTemplateLimit));
}

TEST(PixelBuffer, ATemplateBelowTheImageComparesAgainstBlack) {
    const PixelBuffer image = BitmapOf(Rows{{0x808080}});
    const PixelBuffer dark = BitmapOf(Rows{{MakeColour(10, 10, 10)}});
    // The image has one row, so y = 2 is outside it and reads black. The template's grey is about
    // 17.3 from black, within the limit, and matches where there is no picture at all.
    EXPECT_TRUE(dark.MatchAt(image, 0, 2, kWhite, kTemplateLimit));
    EXPECT_FALSE(dark.MatchAt(image, 0, 0, kWhite, kTemplateLimit));
}

TEST(MatchColourTriple, TestsThePixelItsRightNeighbourAndThePixelAbove) {
    constexpr ColourValue first = 0xE69148;
    constexpr ColourValue second = 0xAB6D2C;
    constexpr ColourValue third = 0xA24919;
    // (1, 1) holds first, (2, 1) second, (1, 0) third.
    const PixelBuffer image = BitmapOf(Rows{{0, third, 0}, {0, first, second}, {0, third, 0}});
    // The pixel above is the one at y - 1, since y grows downwards.
    EXPECT_TRUE(MatchColourTriple(first, second, third, image, 1, 1));
    // Only the pixel below carries the third colour: no match.
    const PixelBuffer below = BitmapOf(Rows{{0, 0, 0}, {0, first, second}, {0, third, 0}});
    EXPECT_FALSE(MatchColourTriple(first, second, third, below, 1, 1));
    // The order of the colours counts: the first belongs to the pixel itself and the second to its
    // right neighbour.
    EXPECT_FALSE(MatchColourTriple(second, first, third, image, 1, 1));
}

TEST(MatchColourTriple, AllowsADistanceOfTwelve) {
    const PixelBuffer image = BitmapOf(Rows{{0x000000, 0}, {MakeColour(112, 100, 100), 0}});
    const ColourValue grey = MakeColour(100, 100, 100);
    // The right neighbour and the pixel above are black, as asked for, so only the first colour
    // decides: 112 - 100 is 12 and passes, 112 - 99 is 13 and fails.
    EXPECT_TRUE(MatchColourTriple(grey, 0, 0, image, 0, 1));
    EXPECT_FALSE(MatchColourTriple(MakeColour(99, 100, 100), 0, 0, image, 0, 1));
}

class CaptureScreenRect : public ::testing::Test {
protected:
    CaptureScreenRect() {
        desktop.SetPrimaryScreenSize({200, 100});
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Red and green hold the position itself, so each pixel differs. The sum reaches
                // 199 + 99 = 298 and is reduced to fit a byte.
                desktop.PaintBackground({x, y}, MakeColour(x, y, (x + y) % 256));
            }
        }
    }

    platform::FakeDesktop desktop;
    PixelBuffer bitmap;
    // Set by CaptureScreenRect; it starts at a value that no test expects.
    int depth = 0;
};

TEST_F(CaptureScreenRect, ReadsTheRectangleWithRightAndBottomExcluded) {
    // 26 - 20 gives 6 columns and 34 - 30 gives 4 rows. CaptureScreenArea, which includes both
    // ends, would make 7 x 5 of the same numbers.
    ASSERT_TRUE(bitmap.CaptureScreenRect(desktop, {20, 30, 26, 34}, depth));
    EXPECT_EQ(depth, 32);
    EXPECT_EQ(bitmap.Size(), (platform::Size{6, 4}));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(bitmap.PixelAt(x, y), desktop.ComposedPixel({20 + x, 30 + y})) << x << "," << y;
        }
    }
}

TEST_F(CaptureScreenRect, RaisesNegativeLeftAndTopToTheScreenEdge) {
    ASSERT_TRUE(bitmap.CaptureScreenRect(desktop, {-10, -5, 100, 20}, depth));
    // The part left of and above the screen is cut off, not filled with black: the width is 100
    // and not 110, and buffer pixel (0, 0) is screen pixel (0, 0).
    EXPECT_EQ(bitmap.Size(), (platform::Size{100, 20}));
    EXPECT_EQ(bitmap.PixelAt(0, 0), desktop.ComposedPixel({0, 0}));
    EXPECT_EQ(bitmap.PixelAt(99, 19), desktop.ComposedPixel({99, 19}));
}

TEST_F(CaptureScreenRect, DoesNotClampTheFarEdges) {
    ASSERT_TRUE(bitmap.CaptureScreenRect(desktop, {190, 90, 210, 110}, depth));
    // The size stays 20 x 20 although only 10 x 10 pixels are on the screen; pixel (15, 15) would
    // be screen pixel (205, 105).
    EXPECT_EQ(bitmap.Size(), (platform::Size{20, 20}));
    EXPECT_EQ(bitmap.PixelAt(5, 5), desktop.ComposedPixel({195, 95}));
    EXPECT_EQ(bitmap.PixelAt(15, 15), 0u);  // off the screen
}

TEST_F(CaptureScreenRect, ReportsTheDisplayDepth) {
    desktop.SetDisplayDepth(8);
    ASSERT_TRUE(bitmap.CaptureScreenRect(desktop, {0, 0, 4, 4}, depth));
    EXPECT_EQ(depth, 8);
}

TEST_F(CaptureScreenRect, FailuresLeaveTheBufferEmpty) {
    const platform::Rect failing[] = {
        {10, 10, 10, 20},          // no width
        {10, 10, 20, 10},          // no height
        {20, 10, 10, 20},          // inverted
        {-10, 0, -2, 10},          // right edge left of the clamped left edge
        {0, -20, 10, -1},          // bottom edge above the clamped top edge
        {0, 0, 1 << 30, 1 << 30},  // too large to hold
    };
    for (const platform::Rect& rect : failing) {
        // Fills the buffer before each failure, so that the checks below show the failed capture
        // emptying it. In the fourth rectangle, for example, left is raised to 0 and right stays
        // at -2, which leaves no width.
        ASSERT_TRUE(bitmap.CaptureScreenRect(desktop, {0, 0, 4, 4}, depth));
        EXPECT_FALSE(bitmap.CaptureScreenRect(desktop, rect, depth)) << rect.left << "," << rect.top;
        EXPECT_FALSE(bitmap.HasPixels());
        EXPECT_EQ(bitmap.Size(), (platform::Size{0, 0}));
    }
    // From here on even the rectangle that worked in the loop fails.
    desktop.SetCaptureFails(true);
    EXPECT_FALSE(bitmap.CaptureScreenRect(desktop, {0, 0, 4, 4}, depth));
    EXPECT_FALSE(bitmap.HasPixels());
}

}  // namespace
}  // namespace quibblo
