/*
 * Turns a region number into the part of the window to search and picks the number for the next
 * call.
 */
#include "capture/AnchorSearchArea.h"

namespace quibblo {

InclusiveArea AnchorSearchRegion(int region, platform::Size window, platform::Point lastHit) {
    const int w = window.width;
    const int h = window.height;
    const int halfW = w / 2;
    const int halfH = h / 2;
    switch (region) {
        case 1: return {0, 0, halfW, halfH};
        case 2: return {halfW, 0, w, halfH};
        case 3: return {0, halfH, halfW, h};
        case 4: return {halfW, halfH, w, h};
        case 5: return {halfW - kBandHalfWidth, 0, halfW + kBandHalfWidth, h};
        case 6: return {0, halfH - kBandHalfWidth, w, halfH + kBandHalfWidth};
        // Not clamped to the window: a hit at (10, 10) gives -15 as left and top.
        default:
            return {lastHit.x - kLockedHalfSize, lastHit.y - kLockedHalfSize, lastHit.x + kLockedHalfSize,
                    lastHit.y + kLockedHalfSize};
    }
}

int NextSearchRegion(int region, bool locked) {
    if (locked) {
        return kLockedRegion;
    }
    // Region 7 without a lock gives 8 and so restarts the sweep at 1, as 6 does.
    const int next = region + 1;
    return next > kSweepRegions ? 1 : next;
}

}  // namespace quibblo
