/*
 * Probes for a usable display by really connecting to it, and words the failure when there is
 * none. The environment decides which backends are tried, Wayland before X11. The first that
 * answers ends the search; otherwise the reasons are joined into one line. Connections opened here
 * are closed again, so nothing is kept for the toolkit.
 */
#include "tools/quibblo-sim/DisplayCheck.h"

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quibblo::simapp {
namespace {

// The display name as it may appear in a one-line message.
std::string Printable(const char* text) {
    std::string out(text);
    for (char& c : out) {
        // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and count
        // as below 0x20; the cast keeps such bytes unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            c = '?';
        }
    }
    return out;
}

// Whether the toolkit may use a backend: GDK_BACKEND unset, "*", or naming it.
bool BackendAllowed(std::string_view backend) {
    const char* allowed = std::getenv("GDK_BACKEND");
    if (allowed == nullptr || *allowed == '\0') {
        return true;
    }
    const std::string_view list(allowed);
    return list.find('*') != std::string_view::npos || list.find(backend) != std::string_view::npos;
}

// Nothing when the Wayland compositor's socket accepts a connection; else why not.
std::optional<std::string> WaylandProblem() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr || *name == '\0') {
        return "no Wayland display (WAYLAND_DISPLAY is not set)";
    }
    std::string path = name;
    // A relative name lies under the runtime directory: wayland-0 with /run/user/1000 gives
    // /run/user/1000/wayland-0. An absolute one needs no XDG_RUNTIME_DIR. The name is not empty
    // here, which front() relies on.
    if (path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return "no Wayland display (XDG_RUNTIME_DIR is not set)";
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Strictly less, so that the terminating NUL copied below fits too; a longer path is never
    // connected to and counts as not answering.
    const bool fits = path.size() < sizeof(address.sun_path);
    if (fits) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    }
    const bool answers =
        fd >= 0 && fits && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!answers) {
        return "the Wayland display \"" + Printable(name) + "\" does not answer";
    }
    return std::nullopt;
}

// Nothing when the X server answers; else why not.
std::optional<std::string> X11Problem() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return "no X display (DISPLAY is not set)";
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return "cannot open the X display \"" + Printable(name) + "\"";
    }
    XCloseDisplay(display);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MissingDisplayProblem() {
    std::string problems;
    if (BackendAllowed("wayland")) {
        const auto wayland = WaylandProblem();
        if (!wayland) {
            return std::nullopt;
        }
        problems = *wayland;
    }
    if (BackendAllowed("x11")) {
        const auto x11 = X11Problem();
        if (!x11) {
            return std::nullopt;
        }
        problems += (problems.empty() ? "" : " and ") + *x11;
    }
    // A failed probe gives a non-empty reason, so an empty string here means that neither backend
    // was allowed.
    if (problems.empty()) {
        problems = "GDK_BACKEND names neither wayland nor x11";
    }
    return problems + "; the demo game needs a desktop to open its window on";
}

}  // namespace quibblo::simapp
