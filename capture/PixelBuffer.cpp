/*
 * Fills a bottom-up pixel buffer from the screen or from a decoded picture, and compares it as a
 * template against another pixel source. Both ways of filling end in the same layout, which
 * PixelAt relies on when it turns top-down coordinates into a byte index. Size and pixels are set
 * together only after the checks have passed, so the byte count agrees with width and height.
 * MatchAt reads the template and the image through PixelAt, so neither side's storage matters to
 * it.
 */
#include "capture/PixelBuffer.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "resources/PlainImage.h"
#include "resources/ResourceLibrary.h"

namespace quibblo {

void PixelBuffer::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    attached_.reset();
}

bool PixelBuffer::CaptureScreenRect(platform::Desktop& desktop, const platform::Rect& rect, int& depth) {
    Clear();
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return false;
    }
    // A rectangle wholly left of the screen, such as left -50 and right -10, becomes 0 to 0 here
    // and is refused by the width test below.
    const platform::Rect clamped{std::max(rect.left, 0), std::max(rect.top, 0), std::max(rect.right, 0),
                                 std::max(rect.bottom, 0)};
    const int width = clamped.Width();
    const int height = clamped.Height();
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Written before the size limit and the capture are tried, so the caller has the depth even
    // when one of those fails; the earlier returns leave it unset.
    depth = desktop.DisplayDepth();
    if (std::int64_t{width} * height > kMaxImagePixels) {
        return false;
    }
    platform::ScreenPixels screen;
    if (!desktop.CaptureScreen(clamped, screen) || screen.width != width || screen.height != height ||
        screen.bytes.size() != 4U * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    width_ = width;
    height_ = height;
    // The bytes are taken over without reordering or flipping, so the desktop has to deliver them
    // in this buffer's own layout.
    pixels_ = std::move(screen.bytes);
    return true;
}

bool PixelBuffer::LoadFromResource(int id) {
    Clear();
    auto picture = LoadResourceImage(ResourceType::Bitmap, id);
    if (!picture) {
        return false;
    }
    Attach(std::move(picture));
    if (!ExtractPixels()) {
        Clear();
        return false;
    }
    return true;
}

// Pixels extracted earlier stay in use until ExtractPixels succeeds on the new picture.
void PixelBuffer::Attach(std::shared_ptr<const PlainImage> picture) { attached_ = std::move(picture); }

bool PixelBuffer::ExtractPixels() {
    if (!attached_ || attached_->width <= 0 || attached_->height <= 0 ||
        std::int64_t{attached_->width} * attached_->height > kMaxImagePixels ||
        attached_->pixels.size() !=
            static_cast<std::size_t>(attached_->width) * static_cast<std::size_t>(attached_->height)) {
        return false;
    }
    const auto width = static_cast<std::size_t>(attached_->width);
    const auto height = static_cast<std::size_t>(attached_->height);
    std::vector<std::uint8_t> pixels(4 * width * height);
    for (std::size_t row = 0; row < height; ++row) {
        const ColourValue* source = attached_->pixels.data() + row * width;
        // Flips the rows: in a picture 3 rows high, source row 0 is written at byte 8 x width, the
        // last stored row.
        std::uint8_t* target = pixels.data() + 4 * width * (height - 1 - row);
        for (std::size_t column = 0; column < width; ++column) {
            const ColourValue colour = source[column];
            target[4 * column] = static_cast<std::uint8_t>(BlueOf(colour));
            target[4 * column + 1] = static_cast<std::uint8_t>(GreenOf(colour));
            target[4 * column + 2] = static_cast<std::uint8_t>(RedOf(colour));
            target[4 * column + 3] = 0;
        }
    }
    width_ = attached_->width;
    height_ = attached_->height;
    pixels_ = std::move(pixels);
    return true;
}

ColourValue PixelBuffer::PixelAt(int x, int y) const {
    if (pixels_.empty()) {
        return 0;
    }
    // Worked in 64 bits so that large coordinates cannot overflow. In a 10 x 5 buffer, (10, 2)
    // gives 4 x (10 + 10 x 2) = 120, the same byte as (0, 1).
    const std::int64_t index = 4 * (std::int64_t{x} + std::int64_t{width_} * (std::int64_t{height_} - 1 - y));
    // One past the start of the last pixel, 4 x width x height - 4, which leaves room for the
    // three colour bytes read below.
    const std::int64_t end = 4 * std::int64_t{width_} * height_ - 3;
    if (index < 0 || index >= end) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(index);
    return MakeColour(pixels_[at + 2], pixels_[at + 1], pixels_[at]);
}

bool PixelBuffer::MatchAt(const PixelSource& image, int x, int y, ColourValue transparent, double limit) const {
    // Keeps x + i and y + j in the loops within int.
    if (std::int64_t{x} + width_ > INT_MAX || std::int64_t{y} + height_ > INT_MAX) {
        return false;
    }
    const double widened = limit + image.ColourSlack();
    bool nothingCompared = true;
    for (int j = 0; j < height_; ++j) {
        for (int i = 0; i < width_; ++i) {
            const ColourValue templatePixel = PixelAt(i, j);
            if (templatePixel == transparent) {
                continue;
            }
            if (!ColoursWithin(templatePixel, image.PixelAt(x + i, y + j), widened)) {
                return false;
            }
            nothingCompared = false;
        }
    }
    // A template that is empty or wholly transparent would otherwise match everywhere.
    return !nothingCompared;
}

}  // namespace quibblo
