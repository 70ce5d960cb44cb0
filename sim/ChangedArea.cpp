/*
 * Finds the box by closing in from the edges: whole rows are compared from the top and from the
 * bottom, then single pixels in the rows between. Changes at (3, 2) and (7, 5) give left 3, top 2,
 * width 5 and height 4.
 */
#include "sim/ChangedArea.h"

#include <algorithm>
#include <cstring>

namespace quibblo::sim {

std::optional<Box> ChangedArea(const Image& before, const Image& after) {
    const int width = after.Width();
    const int height = after.Height();
    if (before.Width() != width || before.Height() != height) {
        return Box{0, 0, width, height};
    }
    const auto row = [width](const Image& image, int y) {
        return image.Pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Rgb);
    // Compares bytes, so Rgb must have no padding, and both pictures must have the same width.
    const auto rowDiffers = [&](int y) { return std::memcmp(row(before, y), row(after, y), rowBytes) != 0; };
    int top = 0;
    while (top < height && !rowDiffers(top)) {
        ++top;
    }
    if (top == height) {
        return std::nullopt;
    }
    int bottom = height - 1;
    // Needs no bound of its own: the row at top differs, so the loop stops there at the latest.
    while (!rowDiffers(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const Rgb* a = row(before, y);
        const Rgb* b = row(after, y);
        // Only columns outside the edges found so far can widen the box, so later rows scan fewer
        // pixels.
        for (int x = 0; x < left; ++x) {
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (a[x] != b[x]) {
                right = x;
                break;
            }
        }
    }
    return Box{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace quibblo::sim
