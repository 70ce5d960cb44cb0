// Screen capture into the 32-bit bottom-up blue-green-red buffer, through
// MIT-SHM and through XGetImage, on 24-bit and 16-bit screens.
#include <gmock/gmock.h>

#include "platform_x11/XServerFixture.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace quibblo::testing {
namespace {

using platform::CaptureMethod;
using platform::Rect;
using platform::ScreenPixels;

using Rgb = std::array<int, 3>;

// Reads a pixel the way the recognition code does: rows are stored bottom
// row first, each pixel as blue, green, red, unused.
Rgb RgbAt(const ScreenPixels& pixels, int x, int yFromTop) {
    // The row is flipped before it is scaled to bytes: in a 40 x 30 capture the top-left pixel is
    // at (29 * 40 + 0) * 4 = 4640 and the bottom row starts at 0. Nothing is checked against the
    // buffer's size, so callers assert that the capture succeeded first.
    const std::size_t index =
        (static_cast<std::size_t>(pixels.height - 1 - yFromTop) * static_cast<std::size_t>(pixels.width) +
         static_cast<std::size_t>(x)) *
        4;
    return Rgb{pixels.bytes[index + 2], pixels.bytes[index + 1], pixels.bytes[index]};
}

// The three channels of each colour differ clearly, so a capture that swaps red and blue cannot
// pass by chance.
constexpr Rgb kOrange{250, 120, 30};
constexpr Rgb kGreen{40, 200, 90};
constexpr Rgb kBlue{20, 60, 240};

// A 40 x 30 window at (100, 60): orange top-left quarter, green top-right,
// blue bottom half.
void PaintScene(TestClient& client) {
    // The server turns the colour into a pixel value for its own screen format, which lets the
    // same scene serve the 24-bit and the 16-bit screens.
    const auto colour = [&](const Rgb& rgb) {
        return client.Colour(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                             static_cast<unsigned char>(rgb[2]));
    };
    // Green is the background of the whole scene and shows only where neither child window lies,
    // which leaves the top-right quarter.
    const Window scene = client.Create({.x = 100, .y = 60, .width = 40, .height = 30, .background = colour(kGreen)});
    client.Create({.x = 0, .y = 0, .width = 20, .height = 15, .background = colour(kOrange), .parent = scene});
    client.Create({.x = 0, .y = 15, .width = 40, .height = 15, .background = colour(kBlue), .parent = scene});
    // The children are mapped first but become viewable only together with their parent, so a
    // single wait on the scene covers all three windows.
    XMapSubwindows(client.display(), scene);
    client.MapAndWait(scene);
}

class CaptureTest : public XServerTest<BareServer>, public ::testing::WithParamInterface<CaptureMethod> {
protected:
    // Only the shared-memory instance asks for shared memory. The test still compares the method
    // in use with the parameter, because asking for a path does not prove that it was taken.
    platform::X11DesktopOptions DesktopOptions() const override {
        return {.sharedMemoryCapture = GetParam() == CaptureMethod::SharedMemory};
    }
};

TEST_P(CaptureTest, DeliversBottomUpRowsWithBlueFirst) {
    PaintScene(*client_);
    ScreenPixels pixels;

    // Right and bottom are exclusive: 140 - 100 gives 40 columns and 90 - 60 gives 30 rows,
    // exactly the scene.
    ASSERT_TRUE(desktop_->CaptureScreen(Rect{100, 60, 140, 90}, pixels));

    EXPECT_EQ(desktop_->CurrentCaptureMethod(), GetParam());
    EXPECT_EQ(desktop_->DisplayDepth(), 32);
    ASSERT_EQ(pixels.width, 40);
    ASSERT_EQ(pixels.height, 30);
    ASSERT_EQ(pixels.bytes.size(), 40U * 30U * 4U);
    // The raw bytes are read here without RgbAt, so a mistake in that helper's row flip cannot
    // hide the same mistake in the capture.
    EXPECT_EQ((Rgb{pixels.bytes[2], pixels.bytes[1], pixels.bytes[0]}), kBlue)
        << "the first stored row is the bottom one";
    EXPECT_EQ(RgbAt(pixels, 0, 0), kOrange);
    // Columns 19 and 20 lie on either side of the border between orange and green, and rows 14 and
    // 15 on either side of the blue half, so a shift by one pixel shows.
    EXPECT_EQ(RgbAt(pixels, 19, 14), kOrange);
    EXPECT_EQ(RgbAt(pixels, 20, 14), kGreen);
    EXPECT_EQ(RgbAt(pixels, 39, 0), kGreen);
    EXPECT_EQ(RgbAt(pixels, 0, 15), kBlue);
    EXPECT_EQ(RgbAt(pixels, 39, 29), kBlue);
}

TEST_P(CaptureTest, ReadsPartsOffTheScreenAsBlackAndRefusesBadRectangles) {
    // The white window covers columns 1260 to 1279 and rows 1000 to 1023, which puts it in the
    // bottom-right corner of the 1280 x 1024 screen.
    const Window corner = client_->Create(
        {.x = 1260, .y = 1000, .width = 20, .height = 24, .background = WhitePixel(client_->display(), 0)});
    client_->MapAndWait(corner);
    ScreenPixels pixels;

    // The area hangs over both edges: 1280 - 1270 leaves 10 columns and 1024 - 1010 leaves 14 rows
    // on the screen. Pixel (9, 13) is therefore the last real one, and its neighbours to the right
    // and below must be black.
    ASSERT_TRUE(desktop_->CaptureScreen(Rect{1270, 1010, 1290, 1030}, pixels));

    ASSERT_EQ(pixels.width, 20);
    ASSERT_EQ(pixels.height, 20);
    EXPECT_EQ(RgbAt(pixels, 9, 13), (Rgb{255, 255, 255}));
    EXPECT_EQ(RgbAt(pixels, 10, 13), (Rgb{0, 0, 0}));
    EXPECT_EQ(RgbAt(pixels, 9, 14), (Rgb{0, 0, 0}));
    EXPECT_EQ(RgbAt(pixels, 19, 19), (Rgb{0, 0, 0}));

    // An area wholly off the screen still succeeds. The buffer holds white pixels from the capture
    // before, so this also shows that old contents are overwritten.
    ASSERT_TRUE(desktop_->CaptureScreen(Rect{2000, 2000, 2010, 2004}, pixels));
    EXPECT_EQ(pixels.bytes, std::vector<std::uint8_t>(10 * 4 * 4, 0));

    // In order: negative left, negative top, no width, bottom above top, and an area that would
    // need 30000 * 30000 * 4 = 3.6 billion bytes, more than a signed 32-bit size can hold.
    for (const Rect& bad : {Rect{-1, 0, 10, 10}, Rect{0, -1, 10, 10}, Rect{10, 10, 10, 20}, Rect{10, 20, 20, 10},
                            Rect{0, 0, 30000, 30000}}) {
        EXPECT_FALSE(desktop_->CaptureScreen(bad, pixels))
            << bad.left << "," << bad.top << "," << bad.right << "," << bad.bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, CaptureTest,
                         ::testing::Values(CaptureMethod::SharedMemory, CaptureMethod::GetImage),
                         [](const ::testing::TestParamInfo<CaptureMethod>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, and each must be unique within the suite.
                             return param.param == CaptureMethod::SharedMemory ? "SharedMemory" : "GetImage";
                         });

using CapturePathsTest = XServerTest<BareServer>;

// The shared segment grows for a larger area and is reused for smaller ones;
// every read matches the plain path pixel for pixel.
TEST_F(CapturePathsTest, SharedMemoryAndGetImageReadTheSamePixels) {
    PaintScene(*client_);
    std::string error;
    // This second desktop looks at the same server with shared memory turned off, so both paths
    // read one unchanging scene.
    const auto plain = platform::OpenX11Desktop(DisplayName().c_str(), &error, {.sharedMemoryCapture = false});
    ASSERT_NE(plain, nullptr) << error;
    // The fourth byte of a pixel carries nothing and may differ.
    const auto differingPixels = [](const ScreenPixels& a, const ScreenPixels& b) {
        std::size_t differing = 0;
        // The bound is written as i + 3 because subtracting from the unsigned size of an empty
        // buffer would wrap round. The second buffer is indexed by the first one's size, so width
        // and height are compared before this is called.
        for (std::size_t i = 0; i + 3 < a.bytes.size(); i += 4) {
            if (a.bytes[i] != b.bytes[i] || a.bytes[i + 1] != b.bytes[i + 1] || a.bytes[i + 2] != b.bytes[i + 2]) {
                ++differing;
            }
        }
        return differing;
    };

    // The areas hold 3000, 1310720 and 1200 pixels, so the last read uses a small part of a
    // segment that still carries the full screen's data.
    for (const Rect& area : {Rect{90, 50, 150, 100}, Rect{0, 0, 1280, 1024}, Rect{100, 60, 140, 90}}) {
        ScreenPixels shared;
        ScreenPixels viaGetImage;
        ASSERT_TRUE(desktop_->CaptureScreen(area, shared));
        ASSERT_TRUE(plain->CaptureScreen(area, viaGetImage));
        EXPECT_EQ(desktop_->CurrentCaptureMethod(), CaptureMethod::SharedMemory);
        ASSERT_EQ(shared.width, viaGetImage.width);
        ASSERT_EQ(shared.height, viaGetImage.height);
        EXPECT_EQ(differingPixels(shared, viaGetImage), 0U) << "area up to " << area.right << "," << area.bottom;
    }
}

using CaptureWithoutSharedMemoryTest = XServerTest<ServerWithoutSharedMemory>;

TEST_F(CaptureWithoutSharedMemoryTest, FallsBackToGetImage) {
    PaintScene(*client_);
    ScreenPixels pixels;

    ASSERT_TRUE(desktop_->CaptureScreen(Rect{100, 60, 140, 90}, pixels));

    EXPECT_EQ(desktop_->CurrentCaptureMethod(), CaptureMethod::GetImage);
    EXPECT_EQ(RgbAt(pixels, 0, 0), kOrange);
    EXPECT_EQ(RgbAt(pixels, 39, 29), kBlue);
}

using SixteenBitCaptureTest = XServerTest<SixteenBitServer>;

TEST_F(SixteenBitCaptureTest, ConvertsPackedPixelsToEightBitChannels) {
    PaintScene(*client_);
    ScreenPixels pixels;

    ASSERT_TRUE(desktop_->CaptureScreen(Rect{100, 60, 140, 90}, pixels));

    EXPECT_EQ(desktop_->DisplayDepth(), 16);
    // Sixteen bits shared by three channels leave at least one of them with five bits or fewer,
    // whose levels lie about 255 / 31 = 8.2 apart. An exact match cannot be expected, so each
    // channel may be off by up to 8.
    const auto near = [](const Rgb& actual, const Rgb& expected) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > 8) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(RgbAt(pixels, 0, 0), kOrange));
    EXPECT_TRUE(near(RgbAt(pixels, 39, 0), kGreen));
    EXPECT_TRUE(near(RgbAt(pixels, 39, 29), kBlue));
    EXPECT_TRUE(near(RgbAt(pixels, 0, 29), kBlue));
}

// What a bug report says about the display: the server's own name, the
// depth and the dots per inch.
TEST_F(SixteenBitCaptureTest, DescribesTheDisplay) {
    const platform::DisplayDescription display = desktop_->Describe();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and allows further text after the server's name.
    EXPECT_EQ(display.vendor.rfind(ServerVendor(client_->display()), 0), 0u) << display.vendor;
    EXPECT_EQ(display.depth, 16);
    EXPECT_EQ(display.dotsPerInch, desktop_->DotsPerInch());
    EXPECT_GT(display.dotsPerInch, 0);
}

}  // namespace
}  // namespace quibblo::testing
