/*
 * Checks template search and colour counting on plain pixel images, then inside an area of a
 * window or of the screen. The pictures are flat fills with a few planted pixels, so each expected
 * centre or count follows from the coordinates by arithmetic. Output points start at (-1, -1),
 * which lets a failed search be seen to leave them alone. The area tests take their pixels from a
 * stored snapshot, except where the desktop window is searched and a fake desktop is painted
 * instead.
 */
#include <gtest/gtest.h>

#include "PixelFixtures.h"
#include "capture/ImageCapture.h"
#include "capture/TemplateSearch.h"
#include "capture/WindowSnapshot.h"
#include "platform/fake/FakeDesktop.h"

namespace quibblo {
namespace {

using testing::FilledImage;
using testing::ImageOf;
using testing::Rows;

constexpr ColourValue kGrey = 0x808080;

// Paints a w x h block of distinct colours with its top-left corner at
// (x, y) of image and returns it as a template.
PlainImage PlantPattern(PlainImage& image, int x, int y, int width, int height) {
    // The pattern takes the image's colour depth, because an 8-bit picture on either side changes
    // how the search compares pixels.
    PlainImage pattern = MakePlainImage(width, height, image.bitsPerPixel);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            // The first channel encodes the column and the second the row, so no two cells are
            // equal, and 200 in the third keeps them apart from kGrey, whose channels are 128.
            // This holds up to 13 cells a side: 10 + 20 * 12 is 250, but one more cell would give
            // 270 and no longer fit a byte.
            const ColourValue colour = MakeColour(10 + 20 * i, 10 + 20 * j, 200);
            pattern.pixels[static_cast<std::size_t>(j * width + i)] = colour;
            // Rows follow one another in both pictures, but here the row length is the image's
            // width, not the block's. The block must lie wholly inside the image.
            image.pixels[static_cast<std::size_t>((y + j) * image.width + x + i)] = colour;
        }
    }
    return pattern;
}

class TemplateSearch : public ::testing::Test {
protected:
    platform::Point centre{-1, -1};
};

TEST_F(TemplateSearch, FindsTheCentreOfTheMatch) {
    PlainImage image = FilledImage(40, 30, kGrey);
    const PlainImage pattern = PlantPattern(image, 7, 11, 5, 4);
    ASSERT_TRUE(FindTemplate(image, pattern, centre));
    // The centre is the top-left corner plus half the size, rounded down: 5 / 2 and 4 / 2 are both
    // 2, which gives (9, 13).
    EXPECT_EQ(centre, (platform::Point{7 + 2, 11 + 2}));
}

TEST_F(TemplateSearch, ATemplateOfTheImagesSizeHasOneCandidate) {
    PlainImage image = FilledImage(6, 3, kGrey);
    const PlainImage pattern = PlantPattern(image, 0, 0, 6, 3);
    ASSERT_TRUE(FindTemplate(image, pattern, centre));
    EXPECT_EQ(centre, (platform::Point{3, 1}));
}

TEST_F(TemplateSearch, ATemplateLargerThanTheImageIsNotFound) {
    const PlainImage image = FilledImage(6, 3, kGrey);
    EXPECT_FALSE(FindTemplate(image, FilledImage(7, 1, kGrey), centre));
    EXPECT_FALSE(FindTemplate(image, FilledImage(1, 4, kGrey), centre));
    // Neither a template too wide nor one too high may write to the output point.
    EXPECT_EQ(centre, (platform::Point{-1, -1}));
}

TEST_F(TemplateSearch, AnEmptyImageOrTemplateIsNeverFound) {
    EXPECT_FALSE(FindTemplate(FilledImage(6, 3, kGrey), PlainImage{}, centre));
    EXPECT_FALSE(FindTemplate(PlainImage{}, FilledImage(1, 1, kGrey), centre));
}

TEST_F(TemplateSearch, TheHigherOfTwoMatchesWinsThenTheLeftOne) {
    PlainImage image = FilledImage(50, 40, kGrey);
    const PlainImage pattern = PlantPattern(image, 30, 20, 3, 3);
    PlantPattern(image, 2, 21, 3, 3);  // further left, one row lower
    ASSERT_TRUE(FindTemplate(image, pattern, centre));
    // The block at (30, 20) wins over the one at (2, 21), so the row decides before the column
    // does.
    EXPECT_EQ(centre, (platform::Point{31, 21}));

    PlantPattern(image, 10, 20, 3, 3);  // same row, further left
    ASSERT_TRUE(FindTemplate(image, pattern, centre));
    EXPECT_EQ(centre, (platform::Point{11, 21}));
}

TEST_F(TemplateSearch, NoTemplateColourIsTransparent) {
    PlainImage image = FilledImage(10, 10, kGrey);
    PlainImage pattern = PlantPattern(image, 4, 4, 2, 2);
    // Only this corner now differs, as the image still holds the planted colour at (4, 4). A
    // search that skipped white template pixels would report a match.
    pattern.pixels[0] = 0xFFFFFF;
    EXPECT_FALSE(FindTemplate(image, pattern, centre));
}

struct ToleranceCase {
    int tolerance;
    ColourValue imagePixel;
    bool found;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SearchTolerance : public TemplateSearch, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(SearchTolerance, AppliesToEachChannelOnItsOwn) {
    const ColourValue wanted = MakeColour(100, 100, 100);
    PlainImage image = FilledImage(5, 5, 0);
    // Index 12 is column 2, row 2 of the 5 x 5 image. The other pixels are black, 100 away from
    // the wanted colour in each channel and so beyond the largest tolerance used, 35.
    image.pixels[12] = GetParam().imagePixel;
    EXPECT_EQ(FindTemplate(image, FilledImage(1, 1, wanted), centre, GetParam().tolerance), GetParam().found);
}

// The limits are inclusive both ways: with 25 around 100, 75 and 125 match while 74 and 126 do
// not. The case with all three channels 25 off still matches, so the differences are not added up.
INSTANTIATE_TEST_SUITE_P(TemplateSearch, SearchTolerance,
                         ::testing::Values(ToleranceCase{0, MakeColour(100, 100, 100), true},
                                           ToleranceCase{0, MakeColour(101, 100, 100), false},
                                           ToleranceCase{25, MakeColour(125, 100, 100), true},
                                           ToleranceCase{25, MakeColour(126, 100, 100), false},
                                           ToleranceCase{25, MakeColour(75, 100, 100), true},
                                           ToleranceCase{25, MakeColour(100, 74, 100), false},
                                           ToleranceCase{25, MakeColour(125, 75, 125), true},
                                           ToleranceCase{35, MakeColour(100, 100, 135), true},
                                           ToleranceCase{35, MakeColour(100, 100, 136), false}));

TEST_F(TemplateSearch, PalettedImagesMatchExactlyWhateverTheTolerance) {
    const ColourValue wanted = MakeColour(100, 100, 100);
    constexpr int kTolerance = 35;
    PlainImage image = FilledImage(5, 5, 0, 8);
    // One step off in one channel would pass a tolerance of 35 in a true-colour image, but the
    // 8-bit depth demands equality.
    image.pixels[12] = MakeColour(101, 100, 100);
    EXPECT_FALSE(FindTemplate(image, FilledImage(1, 1, wanted), centre, kTolerance));
    image.pixels[13] = wanted;
    ASSERT_TRUE(FindTemplate(image, FilledImage(1, 1, wanted), centre, kTolerance));
    // Index 13 is column 3, row 2, and half of a 1 x 1 template rounds down to 0, so the centre is
    // the pixel itself.
    EXPECT_EQ(centre, (platform::Point{3, 2}));
    // A paletted template against a true-colour image takes the same path.
    PlainImage trueColour = FilledImage(5, 5, 0);
    trueColour.pixels[12] = MakeColour(101, 100, 100);
    EXPECT_FALSE(FindTemplate(trueColour, FilledImage(1, 1, wanted, 8), centre, kTolerance));
}

struct CountCase {
    ColourValue colour;
    int tolerance;
    ColourValue pixel;
    bool counted;
};

class CountColourRange : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountColourRange, CountsPixelsWithinToleranceInEveryChannel) {
    // This background lies outside the tolerance of each colour in the table, so only the two
    // pixels set below can be counted.
    PlainImage image = FilledImage(3, 2, MakeColour(128, 0, 255));
    image.pixels[4] = GetParam().pixel;
    image.pixels[5] = GetParam().pixel;
    EXPECT_EQ(CountColour(image, GetParam().colour, GetParam().tolerance), GetParam().counted ? 2 : 0);
}

// The lowest byte of a colour is its first channel: 0x0096FF is (255, 150, 0), and a tolerance of
// 35 admits 220 to 255, 115 to 185 and 0 to 35. Likewise 0x212121 is 33 in each channel and admits
// 28 to 38 with a tolerance of 5. One channel outside its range is enough to reject a pixel.
INSTANTIATE_TEST_SUITE_P(TemplateSearch, CountColourRange,
                         ::testing::Values(CountCase{0x212121, 5, MakeColour(28, 28, 28), true},
                                           CountCase{0x212121, 5, MakeColour(38, 38, 38), true},
                                           CountCase{0x212121, 5, MakeColour(27, 33, 33), false},
                                           CountCase{0x212121, 5, MakeColour(33, 39, 33), false},
                                           CountCase{0x000000, 5, MakeColour(5, 5, 5), true},
                                           CountCase{0x000000, 5, MakeColour(0, 6, 0), false},
                                           CountCase{0x0096FF, 35, MakeColour(220, 185, 35), true},
                                           CountCase{0x0096FF, 35, MakeColour(219, 150, 0), false}));

TEST(CountColour, WholeImagesAndFailures) {
    EXPECT_EQ(CountColour(FilledImage(7, 3, 0x050505), 0, 5), 21);
    EXPECT_EQ(CountColour(FilledImage(7, 3, 0x123456), 0, 300), 21);  // a tolerance past 255 widens the range
    EXPECT_EQ(CountColour(FilledImage(7, 3, 0x123456, 8), 0x123456, 0), 21);
    EXPECT_EQ(CountColour(PlainImage{}, 0, 5), 0);
}

// Fixture for searches within an area: a 300 x 300 grey snapshot with an 11 x 11 block at (140,
// 260), whose centre is therefore (145, 265).
class AreaSearch : public TemplateSearch {
protected:
    AreaSearch() {
        PlainImage picture = FilledImage(300, 300, kGrey);
        pattern = PlantPattern(picture, 140, 260, 11, 11);
        snapshot.Replace(picture);
    }

    platform::FakeDesktop desktop;
    WindowSnapshot snapshot;
    PlainImage pattern;
    // Any handle other than the desktop window's serves here; it makes the search read the
    // snapshot.
    static constexpr platform::WindowHandle kGameWindow = 0x4242;
    platform::Point point{-1, -1};
};

TEST_F(AreaSearch, ReportsTheCentreInWindowCoordinates) {
    // The area is given as left, top, right, bottom. The result counts from the window's corner;
    // counted from the area's corner it would be (45, 65).
    ASSERT_TRUE(FindTemplateInArea(desktop, snapshot, kGameWindow, pattern, point, 100, 200, 199, 299));
    EXPECT_EQ(point, (platform::Point{145, 265}));
}

TEST_F(AreaSearch, AreasAreInclusive) {
    // The match spans columns 140 to 150 and rows 260 to 270.
    EXPECT_TRUE(FindTemplateInArea(desktop, snapshot, kGameWindow, pattern, point, 140, 260, 150, 270));
    // One column short on the right, then one column late on the left: a match must lie wholly
    // inside the area.
    EXPECT_FALSE(FindTemplateInArea(desktop, snapshot, kGameWindow, pattern, point, 140, 260, 149, 270));
    EXPECT_FALSE(FindTemplateInArea(desktop, snapshot, kGameWindow, pattern, point, 141, 260, 160, 280));
    // Columns 0 to 9 and rows 0 to 4, both ends included, make 10 * 5 pixels.
    EXPECT_EQ(CountColourInArea(desktop, snapshot, kGameWindow, kGrey, 0, 0, 9, 4, 0), 50);
}

TEST_F(AreaSearch, AnAreaBeyondTheSnapshotReadsBlackOutside) {
    // Of columns 295 to 304, the last five lie past the picture's edge at 299 and count as black.
    EXPECT_EQ(CountColourInArea(desktop, snapshot, kGameWindow, 0, 295, 0, 304, 0, 0), 5);
    EXPECT_EQ(CountColourInArea(desktop, snapshot, kGameWindow, 0, -10, -10, -1, -1, 0), 100);
}

TEST_F(AreaSearch, NothingIsFoundWithoutASnapshot) {
    const WindowSnapshot none;
    EXPECT_FALSE(FindTemplateInArea(desktop, none, kGameWindow, pattern, point, 0, 0, 299, 299));
    // Black is asked for, yet the count is 0: a snapshot with no picture is not treated as an area
    // of black pixels.
    EXPECT_EQ(CountColourInArea(desktop, none, kGameWindow, 0, 0, 0, 99, 99, 5), 0);
    EXPECT_EQ(point, (platform::Point{-1, -1}));
}

TEST_F(AreaSearch, TheDesktopWindowSearchesTheScreen) {
    desktop.SetPrimaryScreenSize({400, 400});
    desktop.FillBackground({0, 0, 400, 400}, kGrey);
    for (int j = 0; j < pattern.height; ++j) {
        for (int i = 0; i < pattern.width; ++i) {
            desktop.PaintBackground({50 + i, 70 + j}, pattern.At(i, j));
        }
    }
    // The snapshot holds the same block at (140, 260), so a centre of (55, 75) can only come from
    // the screen, where the block starts at (50, 70).
    ASSERT_TRUE(FindTemplateInArea(desktop, snapshot, desktop.DesktopWindow(), pattern, point, 20, 30, 120, 130));
    EXPECT_EQ(point, (platform::Point{55, 75}));
    EXPECT_EQ(CountColourInArea(desktop, snapshot, desktop.DesktopWindow(), kGrey, 0, 0, 9, 9, 0), 100);
}

TEST_F(AreaSearch, AResourceTemplateIsLoadedByIdAndAFailedOneIsNeverFound) {
    // Bitmap 142 is the single green pixel 0x78E376.
    PlainImage picture = FilledImage(20, 20, kGrey);
    picture.pixels[5 * 20 + 7] = 0x78E376;
    snapshot.Replace(picture);
    ASSERT_TRUE(FindResourceTemplateInArea(desktop, snapshot, kGameWindow, 142, point, 2, 3, 19, 19));
    EXPECT_EQ(point, (platform::Point{7, 5}));
    // Reset after the successful search, so that the last check shows the failed load left the
    // point untouched.
    point = {-1, -1};
    EXPECT_FALSE(FindResourceTemplateInArea(desktop, snapshot, kGameWindow, 99999, point, 0, 0, 19, 19));
    EXPECT_EQ(point, (platform::Point{-1, -1}));
}

}  // namespace
}  // namespace quibblo
