#include "platform/wayland/ScreenFrame.h"

#include <algorithm>
#include <cstring>

namespace quibblo::platform::wayland {
namespace {

// Larger captures are refused rather than allocated (256 MiB of pixels), as
// on the other desktops.
constexpr long long kMaxCapturePixels = 1LL << 26;
// A frame larger than this on a side is no monitor's picture.
constexpr int kMaxFrameSide = 1 << 15;

std::size_t RowBytes(int width) { return 4 * static_cast<std::size_t>(width); }

bool UsableSizes(int width, int height, std::size_t stride) {
    return width > 0 && height > 0 && width <= kMaxFrameSide && height <= kMaxFrameSide && stride >= RowBytes(width);
}

// The bytes a frame of these sizes needs: every row but the last at its
// stride, the last one only as long as its pixels.
std::size_t NeededBytes(int height, std::size_t stride, int width) {
    return stride * static_cast<std::size_t>(height - 1) + RowBytes(width);
}

}  // namespace

bool ScreenFrame::Consistent() const {
    return UsableSizes(width, height, stride) && bytes.size() >= NeededBytes(height, stride, width);
}

bool CopyFrame(const std::uint8_t* data, std::size_t size, int width, int height, std::size_t stride, PixelOrder order,
               ScreenFrame& frame) {
    if (data == nullptr || !UsableSizes(width, height, stride) || size < NeededBytes(height, stride, width)) {
        return false;
    }
    // Stored without the padding at the end of each row.
    const std::size_t row = RowBytes(width);
    frame.bytes.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(frame.bytes.data() + row * static_cast<std::size_t>(y), data + stride * static_cast<std::size_t>(y),
                    row);
    }
    frame.width = width;
    frame.height = height;
    frame.stride = row;
    frame.order = order;
    return true;
}

bool ReadFrameArea(const ScreenFrame& frame, const Rect& rect, ScreenPixels& out) {
    const long long pixels = static_cast<long long>(rect.Width()) * rect.Height();
    if (rect.left < 0 || rect.top < 0 || rect.Width() <= 0 || rect.Height() <= 0 || pixels > kMaxCapturePixels ||
        !frame.Consistent()) {
        return false;
    }
    out.width = rect.Width();
    out.height = rect.Height();
    out.bytes.assign(static_cast<std::size_t>(pixels) * 4, 0);
    const int right = std::min(rect.right, frame.width);
    const int bottom = std::min(rect.bottom, frame.height);
    const std::size_t outRow = RowBytes(out.width);
    for (int y = rect.top; y < bottom; ++y) {
        const std::uint8_t* source =
            frame.bytes.data() + frame.stride * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(rect.left);
        std::uint8_t* target = out.bytes.data() + outRow * static_cast<std::size_t>(out.height - 1 - (y - rect.top));
        const int count = right - rect.left;
        if (frame.order == PixelOrder::BlueFirst) {
            std::memcpy(target, source, RowBytes(std::max(count, 0)));
            for (int x = 0; x < count; ++x) {
                target[4 * x + 3] = 0;
            }
        } else {
            for (int x = 0; x < count; ++x) {
                target[4 * x] = source[4 * x + 2];
                target[4 * x + 1] = source[4 * x + 1];
                target[4 * x + 2] = source[4 * x];
            }
        }
    }
    return true;
}

bool SameAround(const ScreenFrame& seen, const ScreenFrame& now, Point point, int radius) {
    if (!seen.Consistent() || !now.Consistent() || seen.width != now.width || seen.height != now.height ||
        point.x < 0 || point.y < 0 || point.x >= seen.width || point.y >= seen.height) {
        return false;
    }
    const int left = std::max(point.x - radius, 0);
    const int right = std::min(point.x + radius + 1, seen.width);
    const int top = std::max(point.y - radius, 0);
    const int bottom = std::min(point.y + radius + 1, seen.height);
    // Compared as colours: the fourth byte means nothing, and the two frames
    // may come in different byte orders.
    const auto colour = [](const ScreenFrame& frame, int x, int y) {
        const std::uint8_t* p =
            frame.bytes.data() + frame.stride * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(x);
        const bool blueFirst = frame.order == PixelOrder::BlueFirst;
        return std::uint32_t{p[blueFirst ? 2 : 0]} << 16 | std::uint32_t{p[1]} << 8 | p[blueFirst ? 0 : 2];
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (colour(seen, x, y) != colour(now, x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace quibblo::platform::wayland
