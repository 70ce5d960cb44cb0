#include "capture/TemplateSearch.h"

#include <cstdint>
#include <cstdlib>

#include "capture/ImageCapture.h"
#include "capture/WindowSnapshot.h"

namespace quibblo {

namespace {

// The stored row holding row y counted from the top.
const std::uint8_t* RowFromTop(const PaddedImage& image, int y) {
    return image.Bits() + image.RowBytes() * static_cast<std::size_t>(image.Height() - 1 - y);
}

bool TrueColourMatchAt(const PaddedImage& image, const PaddedImage& templateImage, int x, int y, int tolerance) {
    const auto rowBytes = 3 * static_cast<std::size_t>(templateImage.Width());
    for (int j = 0; j < templateImage.Height(); ++j) {
        const std::uint8_t* imageRow = RowFromTop(image, y + j) + 3 * static_cast<std::size_t>(x);
        const std::uint8_t* templateRow = RowFromTop(templateImage, j);
        for (std::size_t k = 0; k < rowBytes; ++k) {
            if (std::abs(imageRow[k] - templateRow[k]) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

bool SameColour(const RgbQuad& first, const RgbQuad& second) {
    return first.red == second.red && first.green == second.green && first.blue == second.blue;
}

bool PalettedMatchAt(const PaddedImage& image, const PaddedImage& templateImage, int x, int y) {
    const int imageBottom = image.Height() - 1;
    const int templateBottom = templateImage.Height() - 1;
    for (int j = 0; j < templateImage.Height(); ++j) {
        for (int i = 0; i < templateImage.Width(); ++i) {
            if (!SameColour(image.PixelColour(x + i, imageBottom - (y + j)),
                            templateImage.PixelColour(i, templateBottom - j))) {
                return false;
            }
        }
    }
    return true;
}

bool InChannelRange(int channel, int wanted, int tolerance) {
    return std::int64_t{wanted} - tolerance <= channel && channel <= std::int64_t{wanted} + tolerance;
}

}  // namespace

bool FindTemplateIn(const PaddedImage& image, const PaddedImage& templateImage, int tolerance,
                    platform::Point& centre) {
    if (!image.IsValid() || !templateImage.IsValid()) {
        return false;
    }
    const int width = templateImage.Width();
    const int height = templateImage.Height();
    if (width > image.Width() || height > image.Height()) {
        return false;
    }
    const bool paletted = image.IsPaletted() || templateImage.IsPaletted();
    for (int y = 0; y <= image.Height() - height; ++y) {
        for (int x = 0; x <= image.Width() - width; ++x) {
            const bool match = paletted ? PalettedMatchAt(image, templateImage, x, y)
                                        : TrueColourMatchAt(image, templateImage, x, y, tolerance);
            if (match) {
                centre = {x + width / 2, y + height / 2};
                return true;
            }
        }
    }
    return false;
}

bool FindTemplate(const PlainImage& image, const PlainImage& templateImage, platform::Point& centre, int tolerance) {
    PaddedImage imageCopy;
    PaddedImage templateCopy;
    imageCopy.CreateFromBitmap(image);
    templateCopy.CreateFromBitmap(templateImage);
    return FindTemplateIn(imageCopy, templateCopy, tolerance, centre);
}

int CountColour(const PlainImage& image, ColourValue colour, int tolerance) {
    PaddedImage copy;
    if (!copy.CreateFromBitmap(image)) {
        return 0;
    }
    const int red = RedOf(colour);
    const int green = GreenOf(colour);
    const int blue = BlueOf(colour);
    int count = 0;
    for (int y = 0; y < copy.Height(); ++y) {
        for (int x = 0; x < copy.Width(); ++x) {
            const RgbQuad pixel = copy.PixelColour(x, y);
            if (InChannelRange(pixel.red, red, tolerance) && InChannelRange(pixel.green, green, tolerance) &&
                InChannelRange(pixel.blue, blue, tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

bool FindTemplateInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                        const PlainImage& templateImage, platform::Point& point, int left, int top, int right,
                        int bottom, int tolerance) {
    const PlainImage area = GetArea(desktop, snapshot, window, left, top, right, bottom);
    platform::Point centre;
    if (!FindTemplate(area, templateImage, centre, tolerance)) {
        return false;
    }
    point = {left + centre.x, top + centre.y};
    return true;
}

bool FindResourceTemplateInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot,
                                platform::WindowHandle window, int id, platform::Point& point, int left, int top,
                                int right, int bottom, int tolerance) {
    const PlainImage templateImage = LoadTemplateBitmap(id);
    return FindTemplateInArea(desktop, snapshot, window, templateImage, point, left, top, right, bottom, tolerance);
}

int CountColourInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                      ColourValue colour, int left, int top, int right, int bottom, int tolerance) {
    return CountColour(GetArea(desktop, snapshot, window, left, top, right, bottom), colour, tolerance);
}

}  // namespace quibblo
