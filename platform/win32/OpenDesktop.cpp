#include "platform/OpenDesktop.h"

#include "platform/win32/Win32Desktop.h"

namespace quibblo::platform {

// Windows has one desktop backend; the request's choices are Linux's.
std::unique_ptr<Desktop> OpenSystemDesktop(const DesktopRequest&, std::string& error) {
    return OpenWin32Desktop(error);
}

}  // namespace quibblo::platform
