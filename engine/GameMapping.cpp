/*
 * Converts between game-area and window pixels in integers, counting in half pixels so that pixel
 * centres stay whole numbers. An anchor fixes the origin, which the conversions then add or
 * subtract.
 */
#include "engine/GameMapping.h"

namespace quibblo {
namespace {

// Division rounding down, and up, for any sign of the numerator (the
// denominator is positive).
int FloorDiv(int numerator, int denominator) {
    // Integer division truncates towards zero: -7 / 2 gives -3 with a remainder, so one more is
    // taken off to reach -4.
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

int CeilDiv(int numerator, int denominator) { return -FloorDiv(-numerator, denominator); }

// The first window pixel whose centre lies at or right of game position p.
int FirstPixelFrom(int percent, int p) { return CeilDiv(2 * percent * p - 100, 200); }

}  // namespace

int ScaledHalfPixels(int percent, int twice) { return FloorDiv(percent * twice, 200); }

GameMapping GameMapping::FromAnchor(platform::Point anchor, DisplayScale scale) {
    const platform::Point a = game_geometry::kAnchor;
    // Takes off the same rounded offset that ToWindow adds, so Anchor() gives back exactly this
    // anchor.
    return GameMapping({anchor.x - ScaledHalfPixels(scale.percent, 2 * a.x + 1),
                        anchor.y - ScaledHalfPixels(scale.percent, 2 * a.y + 1)},
                       scale);
}

platform::Point GameMapping::AreaCentre(platform::Point corner, platform::Size size) const {
    const int percent = scale_.percent;
    return {origin_.x + ScaledHalfPixels(percent, 2 * corner.x + size.width),
            origin_.y + ScaledHalfPixels(percent, 2 * corner.y + size.height)};
}

platform::Rect GameMapping::AreaToWindow(const platform::Rect& gameArea) const {
    const int percent = scale_.percent;
    // Adjacent rectangles share an edge without gap or overlap: at 150 %, game pixel 0 gets window
    // pixel 0, and game pixel 1 gets 1 and 2.
    return {origin_.x + FirstPixelFrom(percent, gameArea.left), origin_.y + FirstPixelFrom(percent, gameArea.top),
            origin_.x + FirstPixelFrom(percent, gameArea.right), origin_.y + FirstPixelFrom(percent, gameArea.bottom)};
}

platform::Point GameMapping::ToGame(platform::Point windowPoint) const {
    const int twicePercent = 2 * scale_.percent;
    return {FloorDiv(100 * (2 * (windowPoint.x - origin_.x) + 1), twicePercent),
            FloorDiv(100 * (2 * (windowPoint.y - origin_.y) + 1), twicePercent)};
}

}  // namespace quibblo
