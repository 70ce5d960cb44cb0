/*
 * Reads windows from the system into WindowInfo records, afresh on each call. DescribeWindow makes
 * one record, and both the top-level enumeration and the recursive walk through children collect
 * their entries through it. A window that closes before it can be described is therefore left out
 * of the list instead of making the whole call fail.
 */
#include "platform/win32/WindowInspector.h"

#include <string>

#include "platform/win32/WideText.h"

namespace quibblo::platform::win32 {

namespace {

// Class names are at most 256 characters long.
constexpr int kClassNameCapacity = 257;

std::string WindowTitle(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // The extra character holds the terminator that GetWindowTextW writes. A title of 5 characters
    // gets a buffer of 6 and is cut back to the 5 copied; if the title became shorter between the
    // two calls, the smaller count is used.
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, title.data(), length + 1);
    title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8FromWide(title);
}

std::string WindowClass(HWND window) {
    wchar_t name[kClassNameCapacity] = {};
    const int length = GetClassNameW(window, name, kClassNameCapacity);
    return length > 0 ? Utf8FromWide(std::wstring_view(name, static_cast<std::size_t>(length))) : std::string();
}

// The list's address travels through the LPARAM. Returning TRUE keeps the enumeration going even
// after a window that could not be described.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    if (auto info = DescribeWindow(window)) {
        reinterpret_cast<std::vector<WindowInfo>*>(list)->push_back(std::move(*info));
    }
    return TRUE;
}

void CollectChildren(HWND parent, std::vector<WindowInfo>& out) {
    // Walks the direct children in z-order and descends into each in turn,
    // which EnumChildWindows does not promise.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // A child that cannot be described is skipped together with everything below it.
        if (auto info = DescribeWindow(child)) {
            out.push_back(std::move(*info));
            CollectChildren(child, out);
        }
    }
}

}  // namespace

HWND ToHwnd(WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

WindowHandle FromHwnd(HWND window) { return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window)); }

std::optional<WindowInfo> DescribeWindow(HWND window) {
    RECT outer{};
    // The window may close right after IsWindow, so a failed GetWindowRect also counts as no
    // window. If it closes later still, the record is returned with whatever could be read, such
    // as an empty title.
    if (window == nullptr || !IsWindow(window) || !GetWindowRect(window, &outer)) {
        return std::nullopt;
    }
    WindowInfo info;
    info.handle = FromHwnd(window);
    info.visible = IsWindowVisible(window) != 0;
    info.minimised = IsIconic(window) != 0;
    info.title = WindowTitle(window);
    info.className = WindowClass(window);
    info.outer = Rect{outer.left, outer.top, outer.right, outer.bottom};
    return info;
}

std::vector<WindowInfo> TopLevelWindowsFrontToBack() {
    std::vector<WindowInfo> windows;
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<WindowInfo> DescendantsOf(HWND window) {
    std::vector<WindowInfo> out;
    if (window != nullptr && IsWindow(window)) {
        CollectChildren(window, out);
    }
    return out;
}

WindowHandle ParentOf(HWND window) {
    if (window == nullptr || !IsWindow(window)) {
        return kNoWindow;
    }
    // GA_PARENT gives the real parent and never the owner, which GetParent would return for an
    // owned window. For a top-level window it gives the desktop, which is turned into kNoWindow
    // below.
    const HWND parent = GetAncestor(window, GA_PARENT);
    if (parent == nullptr || parent == GetDesktopWindow()) {
        return kNoWindow;
    }
    return FromHwnd(parent);
}

}  // namespace quibblo::platform::win32
