/*
 * Reads both slider ends from one settings snapshot, forces them into range and order, and derives
 * the steps from the upper end.
 */
#include "shell/PlaySpeedScale.h"

#include <algorithm>

#include "shell/SettingsKeys.h"

namespace quibblo {

PlaySpeedScale ReadPlaySpeedScale(const SettingsSnapshot& settings) {
    PlaySpeedScale scale;
    const auto end = [&](const char* key, int fallback) {
        return std::clamp(settings.GetInt(settings::kOptionsSection, key, fallback), PlaySpeedScale::kShortest,
                          PlaySpeedScale::kLongest);
    };
    scale.min = end(settings::kPlaySpeedMin, settings::kDefaultPlaySpeedMin);
    scale.max = end(settings::kPlaySpeedMax, settings::kDefaultPlaySpeedMax);
    // Callers may pass the ends to std::clamp, which requires min not to exceed max.
    if (scale.min > scale.max) {
        std::swap(scale.min, scale.max);
    }
    // The maximum is at least 100, so the integer divisions give steps of at least 5 and 20.
    scale.tickStep = scale.max / 20;
    scale.lineStep = scale.max / 20;
    scale.pageStep = scale.max / 5;
    return scale;
}

}  // namespace quibblo
