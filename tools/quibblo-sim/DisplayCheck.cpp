#include "tools/quibblo-sim/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace quibblo::simapp {
namespace {

// The display name as it may appear in a one-line message.
std::string Printable(const char* text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            c = '?';
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> MissingDisplayProblem() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return "no X display: DISPLAY is not set; the demo game needs an X11 desktop (or XWayland)";
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return "cannot open the X display \"" + Printable(name) +
               "\"; the demo game needs an X11 desktop (or XWayland)";
    }
    XCloseDisplay(display);
    return std::nullopt;
}

}  // namespace quibblo::simapp
