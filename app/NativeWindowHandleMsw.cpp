#include "app/NativeWindowHandle.h"

#include <cstdint>

namespace quibblo {

platform::WindowHandle NativeWindowHandle(const wxWindow& window) {
    // Under wxMSW the handle is the window's HWND, which is how the Windows
    // desktop names windows too.
    return static_cast<platform::WindowHandle>(reinterpret_cast<std::uintptr_t>(window.GetHandle()));
}

}  // namespace quibblo
