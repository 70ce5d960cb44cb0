/*
 * Produces plain images from the screen, from a window snapshot or from a bitmap resource. GetArea
 * chooses between the two area sources, and both check the area with UsableArea before any image
 * is made. Each then creates an image of the full requested size and copies in just the part that
 * exists, so a position in the result stays relative to the requested corner.
 */
#include "capture/ImageCapture.h"

#include <algorithm>
#include <cstdint>

#include "capture/ColourValue.h"
#include "capture/WindowSnapshot.h"
#include "resources/ResourceLibrary.h"

namespace quibblo {
namespace {

// Width or height of an inclusive span; 0 or less when it is empty, and
// computed wide so that extreme coordinates cannot wrap.
std::int64_t InclusiveLength(int first, int last) { return std::int64_t{last} - first + 1; }

// Spans are inclusive: left 10 and right 10 is one column, while right 9 gives width 0 and is
// refused.
bool UsableArea(int left, int top, int right, int bottom) {
    const std::int64_t width = InclusiveLength(left, right);
    const std::int64_t height = InclusiveLength(top, bottom);
    return width > 0 && height > 0 && width * height <= kMaxImagePixels;
}

}  // namespace

PlainImage CaptureScreenArea(platform::Desktop& desktop, int left, int top, int right, int bottom) {
    if (!UsableArea(left, top, right, bottom)) {
        return {};
    }
    const int width = static_cast<int>(InclusiveLength(left, right));
    const int height = static_cast<int>(InclusiveLength(top, bottom));
    PlainImage image = MakePlainImage(width, height, desktop.DisplayDepth());
    // The desktop reads only from the screen's origin on; the rest stays black.
    const platform::Rect visible{std::max(left, 0), std::max(top, 0), static_cast<int>(std::int64_t{right} + 1),
                                 static_cast<int>(std::int64_t{bottom} + 1)};
    // An area wholly above or left of the screen is still a valid request and yields the black
    // image, not an empty one: columns -20 to -11 become left 0 and right -10 here.
    if (visible.right <= visible.left || visible.bottom <= visible.top) {
        return image;
    }
    platform::ScreenPixels screen;
    // The size checks keep the pointer arithmetic below inside both buffers; a mismatch counts as
    // a failed read.
    if (!desktop.CaptureScreen(visible, screen) || screen.width != visible.Width() ||
        screen.height != visible.Height() ||
        screen.bytes.size() != 4U * static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height)) {
        return {};
    }
    // With left at -5 the offset is 5, so screen column 0 lands in image column 5.
    const int offsetX = visible.left - left;
    const int offsetY = visible.top - top;
    for (int y = 0; y < screen.height; ++y) {
        // The screen's rows are stored bottom-up: the top row, y = 0, is the last one in the
        // buffer.
        const std::size_t storedRow = static_cast<std::size_t>(screen.height - 1 - y);
        const std::uint8_t* source = screen.bytes.data() + 4 * static_cast<std::size_t>(screen.width) * storedRow;
        ColourValue* target = image.pixels.data() +
                              static_cast<std::size_t>(y + offsetY) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(offsetX);
        for (int x = 0; x < screen.width; ++x) {
            // A pixel takes four bytes; the first three are passed in reverse order and the fourth
            // is dropped.
            target[x] = MakeColour(source[4 * x + 2], source[4 * x + 1], source[4 * x]);
        }
    }
    return image;
}

PlainImage CropBitmap(const PlainImage& source, int left, int top, int right, int bottom) {
    if (source.Empty() || !UsableArea(left, top, right, bottom)) {
        return {};
    }
    const int width = static_cast<int>(InclusiveLength(left, right));
    const int height = static_cast<int>(InclusiveLength(top, bottom));
    PlainImage image = MakePlainImage(width, height, source.bitsPerPixel);
    // Copy the overlap of the area with the source, in source coordinates.
    const std::int64_t fromX = std::max<std::int64_t>(left, 0);
    const std::int64_t toX = std::min<std::int64_t>(right, source.width - 1);
    const std::int64_t fromY = std::max<std::int64_t>(top, 0);
    const std::int64_t toY = std::min<std::int64_t>(bottom, source.height - 1);
    // An area that misses the source needs no special case: with a source 100 wide and left at
    // 120, x would run from 120 to 99, so nothing is copied.
    for (std::int64_t y = fromY; y <= toY; ++y) {
        for (std::int64_t x = fromX; x <= toX; ++x) {
            image.pixels[static_cast<std::size_t>((y - top) * width + (x - left))] =
                source.At(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return image;
}

PlainImage GetArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window, int left,
                   int top, int right, int bottom) {
    if (window == desktop.DesktopWindow()) {
        return CaptureScreenArea(desktop, left, top, right, bottom);
    }
    // The handle is not compared with the snapshot, so the caller must have filled the snapshot
    // from this same window.
    return CropBitmap(snapshot.Image(), left, top, right, bottom);
}

PlainImage LoadTemplateBitmap(int id) {
    const auto picture = LoadResourceImage(ResourceType::Bitmap, id);
    if (!picture) {
        return {};
    }
    return *picture;
}

platform::Size GetBitmapSize(const PlainImage& image) { return {image.width, image.height}; }

}  // namespace quibblo
