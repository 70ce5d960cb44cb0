// The fast template search against the plain definition of a first match, on
// random pictures built to hold near misses at the tolerance's edges, on
// matches at the borders of the searched area, and on the screenshots of the
// documentation with the game's own templates. Both kernels, and pictures in
// both channel orders (plain images and pixel buffers), must agree with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PixelFixtures.h"
#include "PngFiles.h"
#include "capture/AnchorSearchArea.h"
#include "capture/GameScreenTable.h"
#include "capture/ImageCapture.h"
#include "capture/TemplateScan.h"
#include "capture/TemplateSearch.h"
#include "resources/PngImage.h"

namespace quibblo {
namespace {

using testing::BitmapOf;

// The definition: every candidate from the top row, each row from the left,
// compared from the template's first pixel; the first within tolerance in
// all three channels of every pixel wins.
std::optional<platform::Point> ReferenceFirstMatch(const PlainImage& image, const PlainImage& pattern, int tolerance) {
    // The bounds include the last position where the template still fits: 4 rows in a picture of
    // 12 are tried at y 0 to 8. A template larger than the picture gets no candidate and so no
    // match.
    for (int y = 0; y + pattern.height <= image.height; ++y) {
        for (int x = 0; x + pattern.width <= image.width; ++x) {
            bool match = true;
            for (int j = 0; j < pattern.height && match; ++j) {
                for (int i = 0; i < pattern.width && match; ++i) {
                    const ColourValue a = image.At(x + i, y + j);
                    const ColourValue b = pattern.At(i, j);
                    // Each channel is judged on its own, never as a sum. A tolerance of -1
                    // therefore matches nothing, not even equal pixels, and 255 or more matches
                    // everything.
                    match = std::abs(RedOf(a) - RedOf(b)) <= tolerance &&
                            std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
                            std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
                }
            }
            if (match) {
                return platform::Point{x, y};
            }
        }
    }
    return std::nullopt;
}

// Turns the success flag and output argument into an optional, so that topLeft is read only after
// a match.
std::optional<platform::Point> Scanned(const PixelRows& rows, const SearchTemplate& pattern, int tolerance,
                                       ScanKernel kernel) {
    platform::Point topLeft;
    if (!ScanForTemplate(rows, pattern, tolerance, topLeft, kernel)) {
        return std::nullopt;
    }
    return topLeft;
}

// Positions are compared as text, which makes a failure show both places, or "none".
std::string Describe(const std::optional<platform::Point>& at) {
    return at ? "(" + std::to_string(at->x) + ", " + std::to_string(at->y) + ")" : "none";
}

// Every way of searching gives the reference's answer; buffer holds the
// image's pixels as a pixel buffer.
void ExpectSameFirstMatch(const PlainImage& image, const PixelBuffer& buffer, const PlainImage& pattern, int tolerance,
                          const std::string& what) {
    const std::optional<platform::Point> expected = ReferenceFirstMatch(image, pattern, tolerance);
    // Prepared once and used for both kernels and both channel orders, so it must serve them all
    // without change.
    const SearchTemplate prepared(pattern);
    for (const ScanKernel kernel : {ScanKernel::Portable, ScanKernel::Sse2}) {
        const std::string label =
            what + (kernel == ScanKernel::Sse2 ? " sse2" : " portable") + " tolerance " + std::to_string(tolerance);
        EXPECT_EQ(Describe(Scanned(RowsOf(image), prepared, tolerance, kernel)), Describe(expected)) << label;
        EXPECT_EQ(Describe(Scanned(RowsOf(buffer), prepared, tolerance, kernel)), Describe(expected))
            << label << " pixel buffer";
    }
    // FindTemplate is called without a kernel and reports the centre, not the corner. Halves are
    // rounded down: a template 5 wide found at x 3 has its centre at 3 + 2 = 5.
    platform::Point centre;
    const bool found = FindTemplate(image, pattern, centre, tolerance);
    ASSERT_EQ(found, expected.has_value()) << what;
    if (found) {
        EXPECT_EQ(centre, (platform::Point{expected->x + pattern.width / 2, expected->y + pattern.height / 2})) << what;
    }
}

// Clamping keeps a channel from wrapping round: 250 moved by 10 becomes 255, not 4. Near 0 and 255
// the real change can therefore be smaller than the one asked for.
ColourValue Shifted(ColourValue colour, int red, int green, int blue) {
    const auto clamp = [](int channel) { return channel < 0 ? 0 : (channel > 255 ? 255 : channel); };
    return MakeColour(clamp(RedOf(colour) + red), clamp(GreenOf(colour) + green), clamp(BlueOf(colour) + blue));
}

// A picture of a few flat colours with small noise, a template cut from it
// and planted again elsewhere with every channel moved by up to the
// tolerance plus one, so that near misses and matches on the edge abound.
struct RandomCase {
    PlainImage image;
    PlainImage pattern;
};

// The picture is the template's size plus 0 to 24 each way, so the template always fits, sometimes
// in one position only.
RandomCase MakeRandomCase(std::mt19937& random, int tolerance) {
    std::uniform_int_distribution<int> side(1, 14);
    std::uniform_int_distribution<int> extra(0, 24);
    RandomCase made;
    const int patternWidth = side(random);
    const int patternHeight = side(random);
    made.image = MakePlainImage(patternWidth + extra(random), patternHeight + extra(random), 32);
    // The first two greys differ by 1 in each channel, so noise of up to 1 makes them overlap and
    // yields many almost equal pixels.
    const ColourValue palette[] = {0x202020, 0x212121, 0x0096FF, 0x78E376,
                                   static_cast<ColourValue>(random() & 0xFFFFFF)};
    std::uniform_int_distribution<int> pick(0, 4);
    std::uniform_int_distribution<int> noise(-1, 1);
    for (ColourValue& pixel : made.image.pixels) {
        pixel = Shifted(palette[pick(random)], noise(random), noise(random), noise(random));
    }
    std::uniform_int_distribution<int> fromX(0, made.image.width - patternWidth);
    std::uniform_int_distribution<int> fromY(0, made.image.height - patternHeight);
    const int cutX = fromX(random);
    const int cutY = fromY(random);
    // CropBitmap takes inclusive corners, hence the - 1: a width of 5 cut at 3 covers columns 3 to
    // 7. The cut must come before the planting, which may overwrite part of the place it came
    // from.
    made.pattern = CropBitmap(made.image, cutX, cutY, cutX + patternWidth - 1, cutY + patternHeight - 1);
    // The range stays within one channel: tolerance 300 gives steps up to 255. Tolerance -1 gives
    // 0, an exact copy that still must not match.
    const int edge = std::min(tolerance, 254) + 1;
    std::uniform_int_distribution<int> step(-edge, edge);
    const int plantX = fromX(random);
    const int plantY = fromY(random);
    for (int j = 0; j < patternHeight; ++j) {
        for (int i = 0; i < patternWidth; ++i) {
            made.image.pixels[static_cast<std::size_t>((plantY + j) * made.image.width + plantX + i)] =
                Shifted(made.pattern.At(i, j), step(random), step(random), step(random));
        }
    }
    return made;
}

TEST(TemplateScan, FindsTheSameFirstMatchAsTheDefinitionOnRandomPictures) {
    // The fixed seed repeats the same pictures on every run of a build, so a failing round can be
    // found again.
    std::mt19937 random(20261213);
    for (const int tolerance : {0, 1, 2, 5, 25, 35, 128, 254, 255, 300, -1}) {
        for (int round = 0; round < 150; ++round) {
            const RandomCase made = MakeRandomCase(random, tolerance);
            ExpectSameFirstMatch(made.image, BitmapOf(made.image), made.pattern, tolerance,
                                 "round " + std::to_string(round));
            // The checks in the helper do not end this test by themselves; without this return one
            // defect would be reported for many rounds.
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

struct BorderCase {
    const char* name;
    int x;  // where the template is planted; -1 stands for the last column or row
    int y;
};

TEST(TemplateScan, FindsMatchesAtEveryBorderOfTheArea) {
    const BorderCase cases[] = {{"top left", 0, 0},       {"top right", -1, 0},        {"bottom left", 0, -1},
                                {"bottom right", -1, -1}, {"before the right", -2, 3}, {"middle", 9, 5}};
    // An SSE2 register holds four 32-bit pixels, so these widths lie below, on and above multiples
    // of four. The first picture width leaves a single column to try.
    for (const int width : {1, 3, 4, 5, 8, 11}) {
        for (const int imageWidth : {width, width + 1, width + 3, width + 4, width + 7, 23}) {
            for (const BorderCase& at : cases) {
                PlainImage image = testing::FilledImage(imageWidth, 12, 0x404040);
                const int x =
                    at.x >= 0 ? std::min(at.x, imageWidth - width) : std::max(0, imageWidth - width + 1 + at.x);
                const int y = at.y >= 0 ? std::min(at.y, 12 - 4) : 12 - 4;
                PlainImage pattern = MakePlainImage(width, 4, 32);
                for (int j = 0; j < 4; ++j) {
                    for (int i = 0; i < width; ++i) {
                        // Blue is 200 here and 175 in the planted copy, and red in the first
                        // column is 0 against 25. Both differ by exactly 25, so tolerance 24 must
                        // reject the copy. The grey background has blue 64, too far off to take
                        // part in a match.
                        pattern.pixels[static_cast<std::size_t>(j * width + i)] = MakeColour(30 * i, 60 * j, 200);
                        image.pixels[static_cast<std::size_t>((y + j) * imageWidth + x + i)] =
                            MakeColour(30 * i + 25, 60 * j, 175);
                    }
                }
                for (const int tolerance : {24, 25}) {
                    ExpectSameFirstMatch(
                        image, BitmapOf(image), pattern, tolerance,
                        std::string(at.name) + " width " + std::to_string(width) + " in " + std::to_string(imageWidth));
                }
            }
        }
    }
}

TEST(TemplateScan, TheUnusedFourthByteIsNeverCompared) {
    // Picture and template differ in the top byte alone, and the tolerance is 0, so comparing that
    // byte would lose the match.
    PlainImage image = testing::FilledImage(9, 3, 0xFF123456);
    const PlainImage pattern = testing::FilledImage(5, 2, 0x00123456);
    for (const ScanKernel kernel : {ScanKernel::Portable, ScanKernel::Sse2}) {
        EXPECT_EQ(Describe(Scanned(RowsOf(image), SearchTemplate(pattern), 0, kernel)), "(0, 0)");
    }
}

TEST(TemplateScan, TemplatesAreMadeReadyWithTheirQuickRejectPixel) {
    EXPECT_TRUE(SearchTemplate(PlainImage{}).Empty());
    PlainImage broken = testing::FilledImage(3, 3, 0);
    // Eight pixels no longer fill 3 x 3, and such a template counts as empty.
    broken.pixels.pop_back();
    EXPECT_TRUE(SearchTemplate(broken).Empty());
    const SearchTemplate flat(testing::FilledImage(4, 4, 0x111111));
    EXPECT_EQ((platform::Point{flat.RejectX(), flat.RejectY()}), (platform::Point{0, 0}));
    // Three pixels are 240 away from the first one in some channel: (2, 0), (0, 1) and (2, 1). The
    // expected pixel is the first of them in row order.
    const SearchTemplate ring(testing::ImageOf({{0x000000, 0x000010, 0x0000F0}, {0x00F000, 0x100000, 0x0000F0}}));
    EXPECT_EQ((platform::Point{ring.RejectX(), ring.RejectY()}), (platform::Point{2, 0}));
    // Index 2 is the third pixel of the top row, pure red. With blue first, red and blue change
    // places, so 0x0000F0 becomes 0xF00000.
    EXPECT_EQ(ring.Words(ChannelOrder::RedFirst)[2], 0x0000F0U);
    EXPECT_EQ(ring.Words(ChannelOrder::BlueFirst)[2], 0xF00000U);
}

// A file that cannot be read or decoded gives an empty picture, which the caller turns into a
// failure naming the path.
PlainImage LoadScreenshot(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = testing::ReadFile(path);
    std::string problem;
    const std::optional<PlainImage> decoded = DecodePng(bytes, problem);
    return decoded ? *decoded : PlainImage{};
}

TEST(TemplateScan, FindsTheSameFirstMatchOnTheDocumentationScreenshots) {
    const std::filesystem::path folder = std::filesystem::path(QUIBBLO_SOURCE_DIR) / "docs" / "screens";
    // The templates with the tolerances the searches use, and two piece
    // templates with a tolerance at either end.
    const std::pair<int, int> searches[] = {{ScreenResource::Anchor, 25},
                                            {ScreenResource::AnchorButtonLeft, 35},
                                            {ScreenResource::AnchorButtonRight, 35},
                                            {141, 0},
                                            {175, 255}};
    int screenshots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const PlainImage screenshot = LoadScreenshot(entry.path());
        ASSERT_FALSE(screenshot.Empty()) << entry.path();
        ++screenshots;
        // These are the last column and row, not the counts, in keeping with the inclusive areas
        // used below.
        const platform::Size size{screenshot.width - 1, screenshot.height - 1};
        for (int region = 1; region <= kSweepRegions; ++region) {
            const InclusiveArea area = AnchorSearchRegion(region, size, {});
            // The search runs on the cut-out part, so positions on both sides of the comparison
            // are relative to its corner.
            const PlainImage part = CropBitmap(screenshot, area.left, area.top, area.right, area.bottom);
            const PixelBuffer partBuffer = BitmapOf(part);
            for (const auto& [id, tolerance] : searches) {
                ExpectSameFirstMatch(part, partBuffer, LoadTemplateBitmap(id), tolerance,
                                     entry.path().filename().string() + " region " + std::to_string(region) +
                                         " template " + std::to_string(id));
            }
        }
    }
    // Without this a folder holding no pictures would pass, as the loop would compare nothing.
    EXPECT_GT(screenshots, 10);
}

}  // namespace
}  // namespace quibblo
