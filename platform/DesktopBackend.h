#pragma once

#include <optional>
#include <string_view>

namespace quibblo::platform {

// Which desktop backend a Linux program uses: the X11 server (also
// XWayland), or the Wayland session's desktop portal.
enum class DesktopBackend { Automatic, X11, Wayland };

// "auto", "x11" or "wayland" (as the command line and the settings spell
// them); nothing for any other text.
std::optional<DesktopBackend> ParseDesktopBackend(std::string_view name);

// The backend for a session: the one asked for; for Automatic, Wayland when
// the session says it is one (XDG_SESSION_TYPE "wayland") and names its
// display (WAYLAND_DISPLAY set), X11 otherwise. Null texts count as unset.
DesktopBackend ResolveDesktopBackend(DesktopBackend requested, const char* sessionType, const char* waylandDisplay);

}  // namespace quibblo::platform
