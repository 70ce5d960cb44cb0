#pragma once

#include "platform/Geometry.h"

namespace quibblo {

// The anchor search looks at one part of the game window per call: regions
// 1 to 6 sweep the window (the four quarters, then a band down the middle and
// a band across it); region 7 is the small square around the last hit, used
// once the anchor has been found.
inline constexpr int kSweepRegions = 6;
inline constexpr int kLockedRegion = 7;
inline constexpr int kBandHalfWidth = 30;
inline constexpr int kLockedHalfSize = 25;

// An area of the window snapshot, in window coordinates, right and bottom
// included.
struct InclusiveArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const InclusiveArea&, const InclusiveArea&) = default;
};

// The area searched in region 1..7 of a window of the given outer size.
InclusiveArea AnchorSearchRegion(int region, platform::Size window, platform::Point lastHit);

// The region after `region` in the sweep: 1..6 in turn, 7 while locked.
int NextSearchRegion(int region, bool locked);

}  // namespace quibblo
