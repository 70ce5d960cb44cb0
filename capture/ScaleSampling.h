#pragma once

#include "engine/GameMapping.h"

namespace quibblo {

// Where one screen pixel samples the game along one axis when the game is
// drawn at a display scale (GameMapping): screen pixel i, counted from the
// game area's origin, shows the game at (i + 0.5) / scale, filtered
// bilinearly: it mixes the game pixels first and second whose centres lie
// either side of that point, the second by towardsSecond (second is first
// when the point is a game pixel's centre).
// Game pixels are counted from the game area's left (or top) edge and are
// not limited to the game area.
struct AxisFootprint {
    int first = 0;
    int second = 0;
    double towardsSecond = 0;

    bool MixesTwo() const { return second != first; }
};

AxisFootprint FootprintOf(int screenIndex, DisplayScale scale);

}  // namespace quibblo
