#include "app/NativeWindowHandle.h"

#include <dlfcn.h>

namespace quibblo {

platform::WindowHandle NativeWindowHandle(const wxWindow& window) {
    // GTK's own functions, looked up in the toolkit wx has loaded: the GTK
    // development headers are not needed for these two calls.
    using GetWindow = void* (*)(void*);
    using GetXid = unsigned long (*)(void*);
    using GetType = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    static const auto x11WindowType = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    void* widget = window.GetHandle();
    if (getWindow == nullptr || getXid == nullptr || x11WindowType == nullptr || isA == nullptr || widget == nullptr) {
        return platform::kNoWindow;
    }
    // A window on Wayland has no X11 id (and no handle any desktop knows).
    void* gdkWindow = getWindow(widget);
    if (gdkWindow == nullptr || isA(gdkWindow, x11WindowType()) == 0) {
        return platform::kNoWindow;
    }
    return static_cast<platform::WindowHandle>(getXid(gdkWindow));
}

}  // namespace quibblo
