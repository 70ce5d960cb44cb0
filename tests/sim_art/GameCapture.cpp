/*
 * Converts pictures drawn by the demo game into the forms the screen-reading code takes, so that
 * tests can feed it without a real screen. A capture counts x and y from the left and top it was
 * cut at, while a snapshot keeps game-area coordinates. Both pass each pixel through
 * ToColourValue.
 */
#include "GameCapture.h"

#include <memory>

#include "resources/ResourceLibrary.h"

namespace quibblo::test {

ColourValue ToColourValue(sim::Rgb c) { return MakeColour(sim::RedOf(c), sim::GreenOf(c), sim::BlueOf(c)); }

PixelBuffer CaptureOf(const sim::Image& area) {
    return CaptureOf(area, kCaptureOffsetX, 0, area.Width(), area.Height());
}

PixelBuffer CaptureOf(const sim::Image& area, int left, int top, int right, int bottom) {
    auto picture = std::make_shared<PlainImage>();
    picture->width = right - left;
    picture->height = bottom - top;
    // Goes row by row because push_back fixes the order: pixel (x, y) of the picture must land at
    // y * width + x.
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            picture->pixels.push_back(ToColourValue(area.Get(x, y)));
        }
    }
    PixelBuffer capture;
    capture.Attach(std::move(picture));
    capture.ExtractPixels();
    return capture;
}

PlainImage SnapshotOf(const sim::Image& area) {
    PlainImage image = MakePlainImage(area.Width(), area.Height(), 32);
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            image.pixels[static_cast<std::size_t>(y) * area.Width() + x] = ToColourValue(area.Get(x, y));
        }
    }
    return image;
}

PlainImage AreaOf(const PlainImage& image, int left, int top, int right, int bottom) {
    // Both bounds are inclusive, so left 10 to right 14 gives a width of 5.
    PlainImage out = MakePlainImage(right - left + 1, bottom - top + 1, 32);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                out.pixels[static_cast<std::size_t>(y - top) * out.width + (x - left)] = image.At(x, y);
            }
        }
    }
    return out;
}

PlainImage ResourceImage(int id) {
    const auto picture = LoadResourceImage(ResourceType::Bitmap, id);
    return picture ? *picture : PlainImage{};
}

}  // namespace quibblo::test
