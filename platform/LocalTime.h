#pragma once

#include <ctime>

namespace quibblo::platform {

// The calendar time of a moment in the user's time zone; false when the
// system cannot tell.
bool ToLocalTime(std::time_t moment, std::tm& out);

}  // namespace quibblo::platform
