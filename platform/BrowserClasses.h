#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quibblo::platform {

// The class name of a shared monitor, the one window a Wayland desktop has.
inline constexpr std::string_view kSharedMonitorClass = "SharedMonitor";

// The window system a desktop backend works on.
enum class WindowSystem { X11, Windows, Wayland };

// How the common web browsers' top-level windows are recognised on one
// window system: by case-sensitive parts of the window's class name, or by
// a frame class that is a browser only when one of its child windows has a
// title holding a given text (empty when the system has no such frame).
struct BrowserClasses {
    std::span<const std::string_view> classFragments;
    std::string_view hostFrameClass;
    std::string_view hostedChildTitle;
};

// Windows: Internet Explorer, the Chromium-based browsers (Chrome, Edge,
// Opera, ...), Firefox, and the store-app frame that hosts the first Edge.
//
// X11 (the class part of WM_CLASS): Chromium, Google Chrome and Microsoft
// Edge use a capitalised class and, when started with a Wayland-style app id
// or --class, a lower-case one; Firefox uses "firefox" (also in
// "firefox-esr") in current versions and "Firefox" in older ones.
inline BrowserClasses BrowserClassesOf(WindowSystem system) {
    static constexpr std::array<std::string_view, 3> kWindows = {
        "IEFrame",
        "Chrome_WidgetWin_1",
        "MozillaWindowClass",
    };
    // Wayland tells no program which program shows what: a shared monitor
    // may show a browser, so it counts as one.
    static constexpr std::array<std::string_view, 1> kWayland = {kSharedMonitorClass};
    static constexpr std::array<std::string_view, 8> kX11 = {
        "Chromium",       "chromium",       "Google-chrome", "google-chrome",
        "Microsoft-edge", "microsoft-edge", "firefox",       "Firefox",
    };
    switch (system) {
        case WindowSystem::Windows: return {kWindows, "ApplicationFrameWindow", "Microsoft Edge"};
        case WindowSystem::X11: return {kX11, {}, {}};
        case WindowSystem::Wayland: return {kWayland, {}, {}};
    }
    return {};
}

}  // namespace quibblo::platform
