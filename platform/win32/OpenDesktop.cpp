#include "platform/OpenDesktop.h"

#include "platform/win32/Win32Desktop.h"

namespace quibblo::platform {

std::unique_ptr<Desktop> OpenSystemDesktop(std::string& error) { return OpenWin32Desktop(error); }

}  // namespace quibblo::platform
