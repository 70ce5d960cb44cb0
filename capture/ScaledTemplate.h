#pragma once

#include <cstdint>
#include <vector>

#include "capture/PixelRows.h"
#include "engine/GameMapping.h"
#include "platform/Geometry.h"
#include "resources/PlainImage.h"

namespace quibblo {

// A template as the screen shows it when the game is drawn at a display
// scale: the template's picture, with its top-left pixel at game-area point
// at, drawn as browsers draw a scaled canvas (GameMapping: the game area's
// origin on a whole screen pixel; each screen pixel shows the game at its
// centre, filtered bilinearly). A screen pixel is known when
// every game pixel it mixes lies inside the template: its colour then
// follows from the template alone. The others (a band along the template's
// edges, where the game's pixels around the template are mixed in) are not
// compared. At 100 % the template is the picture itself, every pixel known.
class ScaledTemplate {
public:
    ScaledTemplate() = default;
    ScaledTemplate(const PlainImage& picture, platform::Point at, DisplayScale scale);

    // No pixel is known: the template is never found.
    bool Empty() const { return knownCount_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    DisplayScale Scale() const { return scale_; }
    // The window pixel of the template's top-left pixel, relative to the
    // game area's origin (GameMapping::Origin).
    platform::Point Offset() const { return offset_; }
    int KnownCount() const { return knownCount_; }
    bool Known(int x, int y) const { return known_[Index(x, y)] != 0; }
    // width x height words, top row first, in the given order; words of
    // pixels that are not known are 0.
    const std::vector<std::uint32_t>& Words(ChannelOrder order) const {
        return order == ChannelOrder::RedFirst ? redFirst_ : blueFirst_;
    }
    // A known pixel least like the first known one, tested first at every
    // position of a search.
    platform::Point RejectPixel() const { return reject_; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    DisplayScale scale_;
    platform::Point offset_;
    std::vector<std::uint32_t> redFirst_;
    std::vector<std::uint32_t> blueFirst_;
    std::vector<std::uint8_t> known_;
    int knownCount_ = 0;
    platform::Point reject_;
};

// True when every known pixel of the template, with its top-left pixel at
// (x, y) of image, lies within tolerance of the image's in each of blue,
// green and red. The template must lie inside the image there.
bool ScaledTemplateMatchesAt(const PixelRows& image, const ScaledTemplate& pattern, int x, int y, int tolerance);

// How badly the template fits the image with its top-left pixel at (x, y)
// (inside it): the variance of the channel differences between the
// template's known pixels and the image's under them, averaged over the
// channels. 0 for a perfect match, and for a match that differs by the same
// amount everywhere, as a display's colour profile shifts colours.
double ScaledTemplateMisfit(const PixelRows& image, const ScaledTemplate& pattern, int x, int y);

// The first position of the image, row by row from the top, each row from
// the left, at which the template matches; topLeft = that position.
bool FindScaledTemplate(const PixelRows& image, const ScaledTemplate& pattern, int tolerance, platform::Point& topLeft);

}  // namespace quibblo
