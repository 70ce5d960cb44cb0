#include "capture/PaletteColours.h"

#include <gtest/gtest.h>

#include "PixelFixtures.h"

namespace quibblo {
namespace {

using testing::ImageOf;
using testing::Rows;

TEST(PaletteColours, AFullPaletteShowsFurtherColoursAsTheNearestEntry) {
    // One bit: two entries, taken in order of first appearance.
    const PlainImage shown = PaletteColours(ImageOf(Rows{{0x0000FF, 0x00FF00}, {0x0000FF, 0x0000F0}}, 1));
    EXPECT_EQ(shown.pixels, (std::vector<ColourValue>{0x0000FF, 0x00FF00, 0x0000FF, 0x0000FF}));
}

TEST(PaletteColours, TheDepthSetsThePaletteSize) {
    Rows row(1);
    for (int i = 0; i < 20; ++i) {
        row[0].push_back(MakeColour(10 * i, 0, 0));
    }
    // Four bits hold 16 colours; the 17th to 20th show as the 16th, the nearest.
    const PlainImage four = PaletteColours(ImageOf(row, 4));
    EXPECT_EQ(four.At(15, 0), MakeColour(150, 0, 0));
    EXPECT_EQ(four.At(19, 0), MakeColour(150, 0, 0));
    EXPECT_EQ(PaletteColours(ImageOf(row, 8)).pixels, ImageOf(row).pixels);
    // A tie goes to the earlier entry; the unused fourth byte is dropped.
    const PlainImage tie = PaletteColours(ImageOf(Rows{{0xFF000000, 0x000014, 0x00000A}}, 1));
    EXPECT_EQ(tie.pixels, (std::vector<ColourValue>{0, 0x000014, 0}));
}

TEST(PaletteColours, DeepOrBrokenPicturesAreLeftAsTheyAre) {
    const PlainImage deep = ImageOf(Rows{{1, 2, 3}}, 16);
    EXPECT_EQ(PaletteColours(deep).pixels, deep.pixels);
    PlainImage broken = ImageOf(Rows{{1, 2}, {3, 4}}, 1);
    broken.pixels.pop_back();
    EXPECT_EQ(PaletteColours(broken).pixels, broken.pixels);
}

}  // namespace
}  // namespace quibblo
