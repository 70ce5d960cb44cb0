// A window of another program for the Windows end-to-end tests: a plain
// window of a given class, title and place that prints each key and mouse
// press it receives ("key 0x30 ctrl", "press 12,40") and "shown" once it is
// on the screen.
//   quibblo-standin-window CLASS TITLE X Y WIDTH HEIGHT

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/WideText.h"

namespace {

// Runs on main's thread, called by DispatchMessageW in the loop there. Messages without a case of
// their own, WM_CLOSE among them, go to DefWindowProcW, whose answer to WM_CLOSE is to destroy the
// window and so bring on WM_DESTROY.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            // GetKeyState returns a signed value whose top bit means the key is down, hence the
            // test for a negative number.
            std::printf("key 0x%02X%s\n", static_cast<unsigned>(wParam), GetKeyState(VK_CONTROL) < 0 ? " ctrl" : "");
            // Output to a pipe is buffered, so without the flush a waiting reader would not see
            // the line until much later.
            std::fflush(stdout);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Each half of lParam is a signed 16-bit client coordinate; the cast to short keeps
            // 0xFFFF as -1 rather than 65535.
            std::printf("press %d,%d\n", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            std::fflush(stdout);
            return 0;
        // Posts WM_QUIT, for which GetMessageW returns 0 and main's loop ends.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Refuses "" (nothing read) and "12x" (text left over). A number too big for long comes back
    // as the largest or smallest long, which the range check catches. On failure out is left
    // alone.
    if (end == text || *end != '\0' || value < -10000 || value > 10000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (argc != 7 || !ParseInt(argv[3], x) || !ParseInt(argv[4], y) || !ParseInt(argv[5], width) ||
        !ParseInt(argv[6], height)) {
        std::fprintf(stderr, "usage: quibblo-standin-window CLASS TITLE X Y WIDTH HEIGHT\n");
        return 2;
    }
    const std::wstring className = quibblo::platform::win32::WideFromUtf8(argv[1]);
    const std::wstring title = quibblo::platform::win32::WideFromUtf8(argv[2]);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className.c_str();
    if (RegisterClassExW(&windowClass) == 0) {
        std::fprintf(stderr, "quibblo-standin-window: cannot register the class\n");
        return 1;
    }
    // Width and height measure the whole window with its frame, while presses are reported
    // relative to the client area inside it.
    const HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, x, y, width, height,
                                        nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "quibblo-standin-window: cannot open the window\n");
        return 1;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    // Has the window painted at once instead of when the loop starts, so the painting comes before
    // "shown" is printed.
    UpdateWindow(window);
    SetForegroundWindow(window);
    std::printf("shown\n");
    std::fflush(stdout);
    MSG message{};
    // GetMessageW returns -1 on an error, so the test is for more than 0, not just for non-zero.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
