#include "capture/ScaleSampling.h"

namespace quibblo {
namespace {

int FloorDiv(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

}  // namespace

AxisFootprint FootprintOf(int screenIndex, DisplayScale scale) {
    // In units of 1 / (2 percent) game pixels the screen pixel's centre lies
    // at (2 i + 1) x 100; the game pixels' centres lie half a pixel into them.
    const int unit = 2 * scale.percent;
    const int centre = (2 * screenIndex + 1) * 100;
    const int sample = centre - scale.percent;
    const int first = FloorDiv(sample, unit);
    const int remainder = sample - first * unit;
    if (remainder == 0) {
        return {first, first, 0};
    }
    return {first, first + 1, static_cast<double>(remainder) / unit};
}

}  // namespace quibblo
