/*
 * Implements a bounds-checked pixel buffer and the colour arithmetic that goes with it. Fill,
 * Tint, FillEllipse and Paste all end in Set, and Frame goes through Fill, so clipping and the
 * replacement of pure white happen in one place. The constructor and Crop write pixels directly
 * and handle white on their own terms.
 */
#include "sim/Image.h"

#include <algorithm>
#include <cmath>

namespace quibblo::sim {

int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

namespace {
int Channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }
}  // namespace

// Blends each channel separately, then rounds and clamps it: 100 towards 200 at t = 0.25 gives
// 125. A t outside 0 to 1 extrapolates until the clamp stops it.
Rgb Mix(Rgb a, Rgb b, double t) {
    return MakeRgb(Channel(RedOf(a) + (RedOf(b) - RedOf(a)) * t), Channel(GreenOf(a) + (GreenOf(b) - GreenOf(a)) * t),
                   Channel(BlueOf(a) + (BlueOf(b) - BlueOf(a)) * t));
}

Rgb Scale(Rgb c, double f) { return MakeRgb(Channel(RedOf(c) * f), Channel(GreenOf(c) * f), Channel(BlueOf(c) * f)); }

Image::Image(int width, int height, Rgb fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill == 0xFFFFFFu ? 0xFEFEFEu : fill) {}

void Image::Set(int x, int y, Rgb c) {
    if (Inside(x, y)) {
        pixels_[Index(x, y)] = (c & 0xFFFFFFu) == 0xFFFFFFu ? 0xFEFEFEu : (c & 0xFFFFFFu);
    }
}

void Image::Fill(const Box& b, Rgb c) {
    for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) {
            Set(x, y, c);
        }
    }
}

void Image::Tint(const Box& b, Rgb c, double amount) {
    for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (Inside(x, y)) {
                Set(x, y, Mix(Get(x, y), c, amount));
            }
        }
    }
}

void Image::Frame(const Box& b, Rgb c, int t) {
    Fill({b.x, b.y, b.w, t}, c);
    Fill({b.x, b.y + b.h - t, b.w, t}, c);
    Fill({b.x, b.y, t, b.h}, c);
    Fill({b.x + b.w - t, b.y, t, b.h}, c);
}

// Tests pixel centres, hence the 0.5, and scans one pixel further each way so that truncating the
// bounds to int loses nothing. rx and ry are divisors and must not be zero.
void Image::FillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                Set(x, y, c);
            }
        }
    }
}

Image Image::Crop(const Box& b) const {
    Image out(b.w, b.h);
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < b.w; ++x) {
            // Set is not needed here: Get yields either a stored pixel, which has already been
            // through the white check, or 0 outside the source.
            out.pixels_[out.Index(x, y)] = Get(b.x + x, b.y + y);
        }
    }
    return out;
}

void Image::Paste(const Image& from, int x, int y) {
    for (int j = 0; j < from.height_; ++j) {
        for (int i = 0; i < from.width_; ++i) {
            Set(x + i, y + j, from.Get(i, j));
        }
    }
}

}  // namespace quibblo::sim
