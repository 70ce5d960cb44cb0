/*
 * Picks a desktop backend from the request and two session variables, each passed as null when
 * unset, and opens it; any result other than X11 takes the portal path, the only one given the
 * input and restore-token settings.
 */
#include "platform/OpenDesktop.h"

#include <cstdlib>

#include "platform/wayland/WaylandDesktop.h"
#include "platform/x11/X11Desktop.h"

namespace quibblo::platform {

std::unique_ptr<Desktop> OpenSystemDesktop(const DesktopRequest& request, std::string& error) {
    const DesktopBackend backend =
        ResolveDesktopBackend(request.backend, std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
    if (backend == DesktopBackend::X11) {
        return OpenX11Desktop(nullptr, &error);
    }
    wayland::PortalSessionOptions options;
    options.input = request.input;
    options.restoreToken = request.restoreToken;
    options.keepRestoreToken = request.keepRestoreToken;
    return OpenWaylandDesktop(options, error);
}

}  // namespace quibblo::platform
