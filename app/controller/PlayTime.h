#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quibblo {

// The automatic-play time limit of a PlayTime option in milliseconds:
// 1 to 6 stand for 1, 2, 4, 8, 16 and 24 hours; any other value for none.
std::optional<std::uint32_t> PlayTimeLimit(int playTime);

// An elapsed time as "HH:MM:SS"; a day or more wraps the hours.
std::string FormatElapsed(std::uint32_t milliseconds);

}  // namespace quibblo
