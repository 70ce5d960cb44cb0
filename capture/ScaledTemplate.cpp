/*
 * Draws a template picture the way a scaled game canvas would show it, then compares that drawing
 * with screen pixels. The constructor does the drawing once: it samples the picture bilinearly,
 * marks the screen pixels whose colour the picture alone decides, stores their words in both
 * channel orders and picks one pixel for quick rejection. FindScaledTemplate scans the image for
 * that pixel and hands the candidates to ScaledTemplateMatchesAt, which tests the known pixels
 * against a tolerance. ScaledTemplateMisfit grades a given position instead of accepting or
 * refusing it.
 */
#include "capture/ScaledTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "capture/ColourRowScan.h"
#include "capture/ScaleSampling.h"

namespace quibblo {
namespace {

// Blends one channel of four neighbours, a and b above c and d, across by fx and then down by fy.
// With a = 0, b = 100, c = d = 200, fx = 0.25 and fy = 0.5 the rows give 25 and 200, and the
// result 112.5 rounds to 113.
int Mix(int a, int b, int c, int d, double fx, double fy) {
    const double top = a + (b - a) * fx;
    const double bottom = c + (d - c) * fx;
    return std::clamp(static_cast<int>(std::lround(top + (bottom - top) * fy)), 0, 255);
}

// Copying the bytes keeps their memory order and needs no alignment of the pointer, which a cast
// to a word pointer would.
std::uint32_t LoadWord(const std::uint8_t* at) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

int Channel(std::uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFF); }

}  // namespace

ScaledTemplate::ScaledTemplate(const PlainImage& picture, platform::Point at, DisplayScale scale) : scale_(scale) {
    if (RowsOf(picture).Empty()) {
        return;
    }
    // The mapping's origin is (0, 0), so the span counts screen pixels from the game area's
    // origin, as FootprintOf expects its index.
    const platform::Rect span =
        GameMapping({0, 0}, scale).AreaToWindow({at.x, at.y, at.x + picture.width, at.y + picture.height});
    offset_ = {span.left, span.top};
    width_ = span.Width();
    height_ = span.Height();
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    redFirst_.assign(count, 0);
    blueFirst_.assign(count, 0);
    known_.assign(count, 0);
    const auto inside = [](int index, int length) { return index >= 0 && index < length; };
    ColourValue first = 0;
    for (int y = 0; y < height_; ++y) {
        const AxisFootprint fy = FootprintOf(span.top + y, scale);
        const int y0 = fy.first - at.y;
        const int y1 = fy.second - at.y;
        // At 150 % with at.x = 0, screen pixel 0 mixes game pixels -1 and 0 and stays unknown,
        // while screen pixel 1 mixes 0 and 1 and is known if the picture is at least two pixels
        // wide. The same test applies to rows here.
        if (!inside(y0, picture.height) || !inside(y1, picture.height)) {
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const AxisFootprint fx = FootprintOf(span.left + x, scale);
            const int x0 = fx.first - at.x;
            const int x1 = fx.second - at.x;
            if (!inside(x0, picture.width) || !inside(x1, picture.width)) {
                continue;
            }
            const ColourValue a = picture.At(x0, y0);
            const ColourValue b = picture.At(x1, y0);
            const ColourValue c = picture.At(x0, y1);
            const ColourValue d = picture.At(x1, y1);
            const ColourValue colour =
                MakeColour(Mix(RedOf(a), RedOf(b), RedOf(c), RedOf(d), fx.towardsSecond, fy.towardsSecond),
                           Mix(GreenOf(a), GreenOf(b), GreenOf(c), GreenOf(d), fx.towardsSecond, fy.towardsSecond),
                           Mix(BlueOf(a), BlueOf(b), BlueOf(c), BlueOf(d), fx.towardsSecond, fy.towardsSecond));
            const std::size_t index = Index(x, y);
            redFirst_[index] = WordOf(colour, ChannelOrder::RedFirst);
            blueFirst_[index] = WordOf(colour, ChannelOrder::BlueFirst);
            known_[index] = 1;
            if (knownCount_++ == 0) {
                first = colour;
                reject_ = {x, y};
            }
        }
    }
    // A second pass is needed because the reference colour is settled only by the first. On a tie
    // the earlier pixel stays, so a template of one colour keeps its first known pixel.
    int largest = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!Known(x, y)) {
                continue;
            }
            const int difference = LargestChannelDifference(first, redFirst_[Index(x, y)]);
            if (difference > largest) {
                largest = difference;
                reject_ = {x, y};
            }
        }
    }
}

bool ScaledTemplateMatchesAt(const PixelRows& image, const ScaledTemplate& pattern, int x, int y, int tolerance) {
    if (pattern.Empty()) {
        return false;
    }
    const std::vector<std::uint32_t>& words = pattern.Words(image.order);
    const auto within = [tolerance](std::uint32_t a, std::uint32_t b) { return WordWithin(a, b, tolerance); };
    const platform::Point reject = pattern.RejectPixel();
    const std::size_t rejectIndex = static_cast<std::size_t>(reject.y) * static_cast<std::size_t>(pattern.Width()) +
                                    static_cast<std::size_t>(reject.x);
    // One cheap comparison settles most misses before the full loop. It uses the same tolerance,
    // so it cannot refuse a position that the loop would accept.
    if (!within(image.Word(x + reject.x, y + reject.y), words[rejectIndex])) {
        return false;
    }
    for (int j = 0; j < pattern.Height(); ++j) {
        const std::uint8_t* row = image.Row(y + j) + 4 * static_cast<std::ptrdiff_t>(x);
        for (int i = 0; i < pattern.Width(); ++i) {
            const std::size_t index =
                static_cast<std::size_t>(j) * static_cast<std::size_t>(pattern.Width()) + static_cast<std::size_t>(i);
            // Unknown pixels hold the word 0 and would be compared as black without the Known
            // test.
            if (pattern.Known(i, j) && !within(LoadWord(row + 4 * i), words[index])) {
                return false;
            }
        }
    }
    return true;
}

// Computes the variance as the mean square less the squared mean. If half the differences in a
// channel are 0 and half are 8, that gives 32 - 16 = 16; if they are all 4 it gives 16 - 16 = 0.
// An empty template also yields 0, so that value alone does not prove a match.
double ScaledTemplateMisfit(const PixelRows& image, const ScaledTemplate& pattern, int x, int y) {
    if (pattern.Empty()) {
        return 0;
    }
    const std::vector<std::uint32_t>& words = pattern.Words(image.order);
    double sums[3] = {0, 0, 0};
    double squares[3] = {0, 0, 0};
    for (int j = 0; j < pattern.Height(); ++j) {
        for (int i = 0; i < pattern.Width(); ++i) {
            if (!pattern.Known(i, j)) {
                continue;
            }
            const std::uint32_t a = image.Word(x + i, y + j);
            const std::uint32_t b = words[static_cast<std::size_t>(j) * static_cast<std::size_t>(pattern.Width()) +
                                          static_cast<std::size_t>(i)];
            for (int c = 0; c < 3; ++c) {
                const double difference = Channel(a, 8 * c) - Channel(b, 8 * c);
                sums[c] += difference;
                squares[c] += difference * difference;
            }
        }
    }
    const double count = pattern.KnownCount();
    double misfit = 0;
    for (int c = 0; c < 3; ++c) {
        misfit += squares[c] / count - (sums[c] / count) * (sums[c] / count);
    }
    return misfit / 3.0;
}

bool FindScaledTemplate(const PixelRows& image, const ScaledTemplate& pattern, int tolerance,
                        platform::Point& topLeft) {
    // The size test keeps lastX and the row limit from going negative. On failure topLeft is left
    // untouched.
    if (pattern.Empty() || image.Empty() || pattern.Width() > image.width || pattern.Height() > image.height) {
        return false;
    }
    // Positions whose quick-reject pixel lies within tolerance are found a
    // row of pixels at a time; only they are compared in full.
    const platform::Point reject = pattern.RejectPixel();
    const std::uint32_t rejectWord =
        pattern.Words(image.order)[static_cast<std::size_t>(reject.y) * static_cast<std::size_t>(pattern.Width()) +
                                   static_cast<std::size_t>(reject.x)];
    // The last left edge at which the template still fits. The scan runs over columns of the
    // reject pixel, so both ends are moved by reject.x: with an image 100 wide, a template 30 wide
    // and reject.x = 5, lastX is 70 and the scan goes from 5 to 75.
    const int lastX = image.width - pattern.Width();
    for (int y = 0; y <= image.height - pattern.Height(); ++y) {
        const bool found =
            ScanRowForColour(image, y + reject.y, reject.x, lastX + reject.x, rejectWord, tolerance, [&](int x) {
                if (!ScaledTemplateMatchesAt(image, pattern, x - reject.x, y, tolerance)) {
                    return false;
                }
                topLeft = {x - reject.x, y};
                return true;
            });
        if (found) {
            return true;
        }
    }
    return false;
}

}  // namespace quibblo
