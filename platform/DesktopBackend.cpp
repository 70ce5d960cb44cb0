/*
 * Turns the backend's text setting into an enum value, then settles Automatic into a concrete
 * backend from two session texts that the caller passes in; nothing here reads the environment
 * itself.
 */
#include "platform/DesktopBackend.h"

#include <string>

namespace quibblo::platform {

std::optional<DesktopBackend> ParseDesktopBackend(std::string_view name) {
    if (name == "auto") {
        return DesktopBackend::Automatic;
    }
    if (name == "x11") {
        return DesktopBackend::X11;
    }
    if (name == "wayland") {
        return DesktopBackend::Wayland;
    }
    return std::nullopt;
}

DesktopBackend ResolveDesktopBackend(DesktopBackend requested, const char* sessionType, const char* waylandDisplay) {
    if (requested != DesktopBackend::Automatic) {
        return requested;
    }
    // Both signs are needed: a session type of "wayland" with an empty display name still gives
    // X11.
    const bool waylandSession = sessionType != nullptr && std::string_view(sessionType) == "wayland";
    const bool display = waylandDisplay != nullptr && *waylandDisplay != '\0';
    return waylandSession && display ? DesktopBackend::Wayland : DesktopBackend::X11;
}

}  // namespace quibblo::platform
