/*
 * Checks what the in-memory desktop puts into a screen capture and into single composed pixels.
 * Windows get content providers, callbacks that paint in window coordinates, and the desktop
 * layers them over a painted background according to stacking order and visibility. The fixture
 * gives each test a fresh 200 by 100 desktop, and PixelOf turns captured bytes back into the
 * colour values the tests painted with. Providers have to be attached before the capture, since
 * that is when their painting is read.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/fake/FakeDesktop.h"

namespace quibblo::platform {
namespace {

// The colour value of a pixel of a capture, rows bottom-up, blue first.
std::uint32_t PixelOf(const ScreenPixels& pixels, int x, int y) {
    // Row 0 in memory is the lowest row, so y is flipped. In a 3 by 2 capture, x = 1, y = 0 gives
    // ((2 - 1 - 0) * 3 + 1) * 4 = 16.
    const std::size_t offset =
        (static_cast<std::size_t>(pixels.height - 1 - y) * static_cast<std::size_t>(pixels.width) +
         static_cast<std::size_t>(x)) *
        4;
    // The first byte goes to the highest place, so bytes 0x33, 0x22, 0x11 become 0x332211, the
    // form that Fill and PaintBackground take. The fourth byte is dropped.
    return static_cast<std::uint32_t>(pixels.bytes[offset]) << 16 |
           static_cast<std::uint32_t>(pixels.bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(pixels.bytes[offset + 2]);
}

// Colour values hold red in the lowest byte and blue in the highest, the reverse of the usual web
// notation.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;

class FakeDesktopCapture : public ::testing::Test {
protected:
    FakeDesktopCapture() { desktop.SetPrimaryScreenSize({200, 100}); }

    // Adds a window that paints itself in one colour. The provider captures the colour by value
    // because it is still used after this method has returned.
    WindowHandle AddFilled(Rect outer, std::uint32_t colour) {
        FakeWindowSetup setup;
        setup.outer = outer;
        const WindowHandle handle = desktop.AddWindow(setup);
        desktop.SetContentProvider(handle, [colour](WindowCanvas& canvas) {
            canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, colour);
        });
        return handle;
    }

    FakeDesktop desktop;
};

TEST_F(FakeDesktopCapture, RowsAreBottomUpBlueFirst) {
    // One pixel only is painted, so a flipped row order would show up as a swap between the last
    // two checks.
    desktop.PaintBackground({1, 0}, 0x332211);
    ScreenPixels pixels;
    ASSERT_TRUE(desktop.CaptureScreen({0, 0, 3, 2}, pixels));
    ASSERT_EQ(pixels.width, 3);
    ASSERT_EQ(pixels.height, 2);
    // 3 * 2 pixels of 4 bytes each, so the second row in memory starts at byte 12.
    ASSERT_EQ(pixels.bytes.size(), 24u);
    // Top row (y = 0) is the second row in memory; pixel x = 1 of it.
    EXPECT_EQ(pixels.bytes[12 + 4], 0x33);
    EXPECT_EQ(pixels.bytes[12 + 5], 0x22);
    EXPECT_EQ(pixels.bytes[12 + 6], 0x11);
    EXPECT_EQ(pixels.bytes[12 + 7], 0x00);
    EXPECT_EQ(PixelOf(pixels, 1, 0), 0x332211u);
    EXPECT_EQ(PixelOf(pixels, 1, 1), 0u);
}

TEST_F(FakeDesktopCapture, WindowsDrawBackToFrontInWindowCoordinates) {
    desktop.FillBackground({0, 0, 200, 100}, kBlue);
    const WindowHandle back = AddFilled({10, 10, 60, 60}, kRed);
    const WindowHandle front = AddFilled({40, 40, 90, 90}, kGreen);
    FakeWindowSetup childSpec;
    // A child's rectangle is in screen coordinates too, not relative to its parent: its own pixel
    // (0, 0) is expected at screen point (12, 12).
    childSpec.outer = {12, 12, 20, 20};
    childSpec.parent = back;
    const WindowHandle child = desktop.AddWindow(childSpec);
    desktop.SetContentProvider(child, [](WindowCanvas& canvas) { canvas.Set(0, 0, 0x123456); });

    EXPECT_EQ(desktop.ComposedPixel({5, 5}), kBlue);
    EXPECT_EQ(desktop.ComposedPixel({20, 20}), kRed);
    EXPECT_EQ(desktop.ComposedPixel({12, 12}), 0x123456u) << "a child draws over its parent";
    EXPECT_EQ(desktop.ComposedPixel({50, 50}), kGreen);

    // The point (50, 50) lies in both windows, so its colour tells which one is in front.
    desktop.RaiseWindow(back);
    EXPECT_EQ(desktop.ComposedPixel({50, 50}), kRed);
    desktop.SetMinimised(back, true);
    EXPECT_EQ(desktop.ComposedPixel({50, 50}), kGreen);
    EXPECT_EQ(desktop.ComposedPixel({12, 12}), kBlue) << "children of a minimised window are not drawn";
    // The back window is still minimised here, so hiding the front one leaves just the background.
    desktop.SetVisible(front, false);
    EXPECT_EQ(desktop.ComposedPixel({50, 50}), kBlue);
}

TEST_F(FakeDesktopCapture, ProvidersOnlyReachTheCapturedArea) {
    AddFilled({0, 0, 200, 100}, kRed);
    Rect seen;
    FakeWindowSetup setup;
    setup.outer = {100, 50, 300, 150};
    desktop.SetContentProvider(desktop.AddWindow(setup), [&seen](WindowCanvas& canvas) {
        seen = canvas.VisibleArea();
        canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, kGreen);
    });

    ScreenPixels pixels;
    ASSERT_TRUE(desktop.CaptureScreen({90, 40, 110, 60}, pixels));
    // The capture and the window overlap in {100, 50, 110, 60} on the screen. Less the window's
    // origin (100, 50), that is {0, 0, 10, 10}.
    EXPECT_EQ(seen, (Rect{0, 0, 10, 10}));
    // Capture pixel (0, 0) is screen point (90, 40), outside the green window; (10, 10) is screen
    // point (100, 50), its first pixel.
    EXPECT_EQ(PixelOf(pixels, 0, 0), kRed);
    EXPECT_EQ(PixelOf(pixels, 10, 10), kGreen);
}

TEST_F(FakeDesktopCapture, OffScreenPartsReadBlack) {
    AddFilled({150, 50, 400, 300}, kGreen);
    ScreenPixels pixels;
    // Column 9 and row 9 are screen coordinates 199 and 99, the last on the screen. Column or row
    // 10 lies beyond it and reads 0 even though the window extends there.
    ASSERT_TRUE(desktop.CaptureScreen({190, 90, 210, 110}, pixels));
    EXPECT_EQ(PixelOf(pixels, 9, 9), kGreen);
    EXPECT_EQ(PixelOf(pixels, 10, 9), 0u);
    EXPECT_EQ(PixelOf(pixels, 9, 10), 0u);
}

TEST_F(FakeDesktopCapture, RefusesUnusableRectanglesAndScriptedFailures) {
    ScreenPixels pixels;
    // Negative left, negative top, no width, no height, and a right edge left of the left edge. A
    // rectangle reaching past the right or bottom edge is accepted, as the test above shows.
    const Rect bad[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {5, 5, 5, 10}, {5, 5, 10, 5}, {10, 10, 5, 20}};
    for (const Rect& rect : bad) {
        EXPECT_FALSE(desktop.CaptureScreen(rect, pixels)) << rect.left << "," << rect.top;
    }
    desktop.SetCaptureFails(true);
    EXPECT_FALSE(desktop.CaptureScreen({0, 0, 10, 10}, pixels));
}

TEST_F(FakeDesktopCapture, ReportsScreenSizeAndDepth) {
    EXPECT_EQ(desktop.PrimaryScreenSize(), (Size{200, 100}));
    EXPECT_EQ(desktop.DisplayDepth(), 32);
    desktop.SetDisplayDepth(8);
    EXPECT_EQ(desktop.DisplayDepth(), 8);
}

}  // namespace
}  // namespace quibblo::platform
