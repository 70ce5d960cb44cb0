#pragma once

#include "platform/Desktop.h"

namespace quibblo::platform {

// The window's outermost ancestor below the desktop window; kNoWindow for
// kNoWindow.
WindowHandle TopLevelAncestor(const Desktop& desktop, WindowHandle window);

}  // namespace quibblo::platform
