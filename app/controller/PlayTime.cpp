/*
 * Converts play times with integer arithmetic on milliseconds: an option into its limit, an
 * elapsed time into clock text.
 */
#include "app/controller/PlayTime.h"

#include <array>
#include <cstdio>

namespace quibblo {

std::optional<std::uint32_t> PlayTimeLimit(int playTime) {
    constexpr std::uint32_t kHour = 60 * 60 * 1000;
    constexpr std::array<std::uint32_t, 6> kLimits{kHour, 2 * kHour, 4 * kHour, 8 * kHour, 16 * kHour, 24 * kHour};
    // The range check comes first because playTime - 1 is the table index.
    if (playTime < 1 || playTime > static_cast<int>(kLimits.size())) {
        return std::nullopt;
    }
    return kLimits[static_cast<std::size_t>(playTime - 1)];
}

std::string FormatElapsed(std::uint32_t milliseconds) {
    const std::uint32_t seconds = milliseconds / 1000;
    char text[16];
    // 90061000 ms is 25 h 1 min 1 s and shows as "01:01:01".
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    return text;
}

}  // namespace quibblo
