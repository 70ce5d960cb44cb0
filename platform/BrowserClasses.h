#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quibblo::platform {

enum class WindowSystem { X11 };

// The class names under which the common web browsers' top-level windows
// appear on a window system other than Windows, for the zoom reset to test
// beside the Windows class names, in the same way: as case-sensitive parts
// of a window's class name.
//
// X11 (the class part of WM_CLASS): Chromium, Google Chrome and Microsoft
// Edge use a capitalised class and, when started with a Wayland-style app id
// or --class, a lower-case one; Firefox uses "firefox" (also in
// "firefox-esr") in current versions and "Firefox" in older ones.
inline std::span<const std::string_view> BrowserClassFragments(WindowSystem system) {
    static constexpr std::array<std::string_view, 8> kX11 = {
        "Chromium",       "chromium",       "Google-chrome", "google-chrome",
        "Microsoft-edge", "microsoft-edge", "firefox",       "Firefox",
    };
    switch (system) {
        case WindowSystem::X11: return kX11;
    }
    return {};
}

}  // namespace quibblo::platform
