/*
 * Keeps an enlarged or reduced copy of a picture up to date and redraws only the part affected by
 * a change. Update compares the new picture with the stored one, rebuilds the sampling tables if
 * the size differs, and has DrawPart blend the changed area through them. GamePoint goes the other
 * way, from scaled pixels to picture pixels. The tables, the stored picture and the scaled image
 * must match in size, so they are replaced together.
 */
#include "sim/ScaledView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/ChangedArea.h"

namespace quibblo::sim {
namespace {

// Maps the centre of a scaled pixel back to the picture. Smooth filtering at scale 2 gives index 1
// the centre 0.75, so u = 0.25: pixels 0 and 1 with weight 0.25 towards the second. At the edges
// both indices clamp to one pixel, and the weight no longer matters.
AxisSample SampleAt(int scaledIndex, int length, double scale, Filtering filtering) {
    const double centre = (scaledIndex + 0.5) / scale;
    if (filtering == Filtering::Pixelated) {
        const int at = std::clamp(static_cast<int>(std::floor(centre)), 0, length - 1);
        return {at, at, 0};
    }
    const double u = centre - 0.5;
    const int left = static_cast<int>(std::floor(u));
    return {std::clamp(left, 0, length - 1), std::clamp(left + 1, 0, length - 1), u - left};
}

std::vector<AxisSample> Samples(int scaledLength, int length, double scale, Filtering filtering) {
    std::vector<AxisSample> samples(static_cast<std::size_t>(scaledLength));
    for (int i = 0; i < scaledLength; ++i) {
        samples[static_cast<std::size_t>(i)] = SampleAt(i, length, scale, filtering);
    }
    return samples;
}

int Blend(int a, int b, int c, int d, double fx, double fy) {
    const double top = a + (b - a) * fx;
    const double bottom = c + (d - c) * fx;
    return std::clamp(static_cast<int>(std::lround(top + (bottom - top) * fy)), 0, 255);
}

Rgb BlendPixels(const Image& picture, const AxisSample& sx, const AxisSample& sy) {
    const Rgb a = picture.Get(sx.first, sy.first);
    const Rgb b = picture.Get(sx.second, sy.first);
    const Rgb c = picture.Get(sx.first, sy.second);
    const Rgb d = picture.Get(sx.second, sy.second);
    const double fx = sx.towardsSecond;
    const double fy = sy.towardsSecond;
    return MakeRgb(Blend(RedOf(a), RedOf(b), RedOf(c), RedOf(d), fx, fy),
                   Blend(GreenOf(a), GreenOf(b), GreenOf(c), GreenOf(d), fx, fy),
                   Blend(BlueOf(a), BlueOf(b), BlueOf(c), BlueOf(d), fx, fy));
}

}  // namespace

int ScaledLength(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

Image ScaleLikeBrowser(const Image& picture, double scale, Filtering filtering) {
    ScaledView view(scale, filtering);
    view.Update(picture);
    return view.Picture();
}

ScaledView::ScaledView(double scale, Filtering filtering)
    : scale_(std::clamp(scale, kMinScale, kMaxScale)), filtering_(filtering) {}

// Returns the redrawn box in scaled pixels, or nothing if the pictures are equal.
std::optional<Box> ScaledView::Update(const Image& picture) {
    const std::optional<Box> changed = ChangedArea(source_, picture);
    if (!changed) {
        return std::nullopt;
    }
    // Must be worked out before source_ is overwritten, or the sizes would always agree.
    const bool resized = source_.Width() != picture.Width() || source_.Height() != picture.Height();
    source_ = picture;
    if (resized) {
        scaled_ = Image(ScaledLength(picture.Width(), scale_), ScaledLength(picture.Height(), scale_));
        columns_ = Samples(scaled_.Width(), picture.Width(), scale_, filtering_);
        rows_ = Samples(scaled_.Height(), picture.Height(), scale_, filtering_);
    }
    Box scaledBox;
    DrawPart(source_, *changed, scaledBox);
    return scaledBox;
}

// Uses the pixel's centre, as SampleAt does, but without clamping: points outside the picture give
// coordinates outside it, and floor keeps negative ones negative.
Pt ScaledView::GamePoint(int x, int y) const {
    return {static_cast<int>(std::floor((x + 0.5) / scale_)), static_cast<int>(std::floor((y + 0.5) / scale_))};
}

void ScaledView::DrawPart(const Image& source, const Box& gameBox, Box& scaledBox) {
    // A scaled pixel mixes picture pixels up to one away from its centre:
    // every scaled pixel within a pixel's reach of the box is drawn again.
    const int left = std::max(0, static_cast<int>(std::floor((gameBox.x - 1) * scale_)));
    const int top = std::max(0, static_cast<int>(std::floor((gameBox.y - 1) * scale_)));
    // At scale 2, a box with x = 10 and w = 5 redraws scaled columns 18 to 31.
    const int right = std::min(scaled_.Width(), static_cast<int>(std::ceil((gameBox.x + gameBox.w + 1) * scale_)));
    const int bottom = std::min(scaled_.Height(), static_cast<int>(std::ceil((gameBox.y + gameBox.h + 1) * scale_)));
    scaledBox = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            scaled_.Set(x, y,
                        BlendPixels(source, columns_[static_cast<std::size_t>(x)], rows_[static_cast<std::size_t>(y)]));
        }
    }
}

}  // namespace quibblo::sim
