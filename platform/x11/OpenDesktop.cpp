/*
 * Opens the X display that DISPLAY names, reporting failure through error.
 */
#include "platform/OpenDesktop.h"

#include "platform/x11/X11Desktop.h"

namespace quibblo::platform {

std::unique_ptr<Desktop> OpenSystemDesktop(std::string& error) { return OpenX11Desktop(nullptr, &error); }

}  // namespace quibblo::platform
