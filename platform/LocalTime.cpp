/*
 * Uses the reentrant localtime_r, which fills the caller's own tm.
 */
#include "platform/LocalTime.h"

namespace quibblo::platform {

bool ToLocalTime(std::time_t moment, std::tm& out) { return ::localtime_r(&moment, &out) != nullptr; }

}  // namespace quibblo::platform
