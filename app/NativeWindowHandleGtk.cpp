#include "app/NativeWindowHandle.h"

#include <dlfcn.h>

namespace quibblo {

platform::WindowHandle NativeWindowHandle(const wxWindow& window) {
    // GTK's own functions, looked up in the toolkit wx has loaded: the GTK
    // development headers are not needed for these two calls.
    using GetWindow = void* (*)(void*);
    using GetXid = unsigned long (*)(void*);
    static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    void* widget = window.GetHandle();
    if (getWindow == nullptr || getXid == nullptr || widget == nullptr) {
        return platform::kNoWindow;
    }
    void* gdkWindow = getWindow(widget);
    return gdkWindow == nullptr ? platform::kNoWindow : static_cast<platform::WindowHandle>(getXid(gdkWindow));
}

}  // namespace quibblo
