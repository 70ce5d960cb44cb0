/*
 * Checks how pictures are read from the screen, cut out of other pictures, kept as window
 * snapshots and loaded from resources. The screen tests run on a fake desktop that the fixture
 * paints with a different colour at each pixel, and compare what they read with the desktop's own
 * composed pixels. Areas are given by their first and last column and row, both included, and what
 * lies outside the source reads as black.
 */
#include <gtest/gtest.h>

#include "PixelFixtures.h"
#include "capture/ImageCapture.h"
#include "capture/WindowSnapshot.h"
#include "platform/fake/FakeDesktop.h"

namespace quibblo {
namespace {

using testing::FilledImage;
using testing::ImageOf;
using testing::Rows;

class ImageCapture : public ::testing::Test {
protected:
    ImageCapture() {
        desktop.SetPrimaryScreenSize({120, 80});
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x) {
                // The added 1 keeps red and green above zero, so no screen pixel is black and a
                // black result can only come from outside the screen.
                desktop.PaintBackground({x, y}, MakeColour(x + 1, y + 1, 7));
            }
        }
    }

    // Walks the image's own width and height, so the size needs a check of its own. The assertion
    // ends this helper at the first wrong pixel, not the calling test.
    void ExpectScreenAt(const PlainImage& image, int screenX, int screenY) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                ASSERT_EQ(image.At(x, y), desktop.ComposedPixel({screenX + x, screenY + y})) << x << "," << y;
            }
        }
    }

    platform::FakeDesktop desktop;
};

TEST_F(ImageCapture, ScreenAreasAreInclusive) {
    const PlainImage image = CaptureScreenArea(desktop, 0, 0, 9, 9);
    EXPECT_EQ(GetBitmapSize(image), (platform::Size{10, 10}));
    EXPECT_EQ(image.bitsPerPixel, 32);
    ExpectScreenAt(image, 0, 0);
    // Equal corners still name one pixel, as both ends belong to the area.
    ExpectScreenAt(CaptureScreenArea(desktop, 30, 40, 30, 40), 30, 40);
}

TEST_F(ImageCapture, ScreenAreasCarryTheDisplayDepth) {
    desktop.SetDisplayDepth(8);
    EXPECT_EQ(CaptureScreenArea(desktop, 0, 0, 3, 3).bitsPerPixel, 8);
}

TEST_F(ImageCapture, ScreenAreaOffTheTopLeftReadsBlackThere) {
    // Columns -2 to 4 make 7 and rows -3 to 5 make 9, so image pixel (2, 3) is screen pixel (0,
    // 0).
    const PlainImage image = CaptureScreenArea(desktop, -2, -3, 4, 5);
    ASSERT_EQ(GetBitmapSize(image), (platform::Size{7, 9}));
    EXPECT_EQ(image.At(0, 0), 0u);
    EXPECT_EQ(image.At(6, 2), 0u);
    EXPECT_EQ(image.At(1, 8), 0u);
    EXPECT_EQ(image.At(2, 3), desktop.ComposedPixel({0, 0}));
    EXPECT_EQ(image.At(6, 8), desktop.ComposedPixel({4, 5}));
}

TEST_F(ImageCapture, ScreenAreaFailures) {
    // The last column lies before the first: 4 - 5 + 1 leaves a width of 0.
    EXPECT_TRUE(CaptureScreenArea(desktop, 5, 5, 4, 10).Empty());
    EXPECT_TRUE(CaptureScreenArea(desktop, 5, 5, 10, 4).Empty());
    EXPECT_TRUE(CaptureScreenArea(desktop, 0, 0, 1 << 20, 1 << 20).Empty());
    desktop.SetCaptureFails(true);
    EXPECT_TRUE(CaptureScreenArea(desktop, 0, 0, 9, 9).Empty());
}

TEST(CropBitmap, CopiesTheInclusiveAreaAndLeavesTheOutsideBlack) {
    const PlainImage source = ImageOf(Rows{{1, 2, 3}, {4, 5, 6}}, 24);
    const PlainImage inside = CropBitmap(source, 1, 0, 2, 1);
    EXPECT_EQ(inside.pixels, (std::vector<ColourValue>{2, 3, 5, 6}));
    EXPECT_EQ(inside.bitsPerPixel, 24);
    // Only the corner (2, 1) of this 2 x 2 area lies inside the source.
    const PlainImage across = CropBitmap(source, 2, 1, 3, 2);
    EXPECT_EQ(across.pixels, (std::vector<ColourValue>{6, 0, 0, 0}));
    EXPECT_TRUE(CropBitmap(source, 2, 0, 1, 1).Empty());
    EXPECT_TRUE(CropBitmap(PlainImage{}, 0, 0, 1, 1).Empty());
}

TEST_F(ImageCapture, GetAreaCropsTheSnapshotForAGameWindow) {
    WindowSnapshot snapshot;
    snapshot.Replace(ImageOf(Rows{{1, 2, 3}, {4, 5, 6}}));
    // The handle 0x777 was never added to the desktop, so these pixels can come only from the
    // snapshot.
    const PlainImage fromSnapshot = GetArea(desktop, snapshot, 0x777, 0, 1, 1, 1);
    EXPECT_EQ(fromSnapshot.pixels, (std::vector<ColourValue>{4, 5}));
    const PlainImage fromScreen = GetArea(desktop, snapshot, desktop.DesktopWindow(), 0, 1, 1, 1);
    ExpectScreenAt(fromScreen, 0, 1);
}

TEST_F(ImageCapture, AWindowSnapshotIsOneColumnWiderAndOneRowTaller) {
    platform::FakeWindowSetup setup;
    setup.title = "game";
    setup.outer = {10, 20, 50, 40};
    const platform::WindowHandle window = desktop.AddWindow(setup);
    desktop.SetContentProvider(window, [](platform::WindowCanvas& canvas) {
        canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, 0x00FF00);
    });
    WindowSnapshot snapshot;
    ASSERT_TRUE(TakeWindowSnapshot(desktop, snapshot, window));
    // The window is 50 - 10 = 40 wide and 40 - 20 = 20 high.
    EXPECT_EQ(GetBitmapSize(snapshot.Image()), (platform::Size{41, 21}));
    EXPECT_EQ(snapshot.Image().At(0, 0), 0x00FF00u);
    EXPECT_EQ(snapshot.Image().At(39, 19), 0x00FF00u);
    // The extra column and row show the screen beside the window.
    EXPECT_EQ(snapshot.Image().At(40, 5), desktop.ComposedPixel({50, 25}));
    EXPECT_EQ(snapshot.Image().At(5, 20), desktop.ComposedPixel({15, 40}));

    desktop.CloseWindow(window);
    // The snapshot still holds the picture taken above; a failed attempt must drop it, not leave
    // the old one to be read.
    EXPECT_FALSE(TakeWindowSnapshot(desktop, snapshot, window));
    EXPECT_TRUE(snapshot.Image().Empty());
}

TEST(LoadTemplateBitmap, LoadsAResourceAsAPlainImage) {
    const PlainImage blue = LoadTemplateBitmap(157);
    EXPECT_EQ(GetBitmapSize(blue), (platform::Size{3, 3}));
    EXPECT_EQ(blue.At(0, 0), 0xF28C07u);
    EXPECT_EQ(blue.At(2, 2), 0xA8630Au);
    EXPECT_TRUE(LoadTemplateBitmap(99999).Empty());
}

}  // namespace
}  // namespace quibblo
