/*
 * Converts through the Windows localtime_s, which takes the result first.
 */
#include "platform/LocalTime.h"

namespace quibblo::platform {

bool ToLocalTime(std::time_t moment, std::tm& out) { return localtime_s(&out, &moment) == 0; }

}  // namespace quibblo::platform
