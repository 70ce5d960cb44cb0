/*
 * Converts a normalised coordinate to a pixel index along one screen axis.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>

namespace quibblo::platform {

int NormalisedToPixel(int normalised, int screenExtent) {
    if (screenExtent <= 1) {
        return 0;
    }
    // Out-of-range input lands on an edge pixel. With an extent of 1920, 65535 gives 1919 and
    // 32768 gives 960 (959.51 rounded).
    const double clamped = std::clamp(normalised, 0, 65535);
    return static_cast<int>(std::lround(clamped * (screenExtent - 1) / 65535.0));
}

}  // namespace quibblo::platform
