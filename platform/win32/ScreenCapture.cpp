/*
 * Reads screen pixels and display properties through GDI, taking a screen device context for each
 * call and giving it back at the end. A capture goes from the screen to a bitmap in the display's
 * format, and from there to 32-bit rows in memory. The bitmap starts out black and only the part
 * on the desktop is copied over it. The caller's output is written last, so a failed capture
 * leaves it as it was.
 */
#include "platform/win32/ScreenCapture.h"

#include <windows.h>

#include <limits>
#include <vector>

namespace quibblo::platform::win32 {

namespace {

// GDI handles released in reverse order, whichever way the capture ends.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_ != nullptr) {
            ReleaseDC(nullptr, dc_);
        }
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Owns a memory device context and the bitmap drawn on through it. Either may fail to be created,
// so valid must be asked before drawing.
class MemoryBitmap {
public:
    MemoryBitmap(HDC screen, int width, int height)
        : dc_(CreateCompatibleDC(screen)), bitmap_(CreateCompatibleBitmap(screen, width, height)) {
        if (dc_ != nullptr && bitmap_ != nullptr) {
            previous_ = SelectObject(dc_, bitmap_);
        }
    }
    ~MemoryBitmap() {
        // A bitmap still selected into a device context cannot be deleted, so it comes out first.
        Deselect();
        if (bitmap_ != nullptr) {
            DeleteObject(bitmap_);
        }
        if (dc_ != nullptr) {
            DeleteDC(dc_);
        }
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // GetDIBits wants the bitmap out of every device context.
    void Deselect() {
        if (previous_ != nullptr) {
            SelectObject(dc_, previous_);
            previous_ = nullptr;
        }
    }

    // Also false after Deselect, when drawing would no longer reach the bitmap.
    bool valid() const { return previous_ != nullptr; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = nullptr;
};

// The rectangle around all monitors; its left and top are negative when a monitor lies left of or
// above the primary one.
RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

bool CaptureScreenRect(const Rect& rect, ScreenPixels& out) {
    const int width = rect.Width();
    const int height = rect.Height();
    // The division keeps width * height * 4 within an int without overflowing in the test itself:
    // at height 1080 the widest rectangle allowed is 497102. Positions left of or above the
    // primary monitor's corner are refused.
    if (rect.left < 0 || rect.top < 0 || width <= 0 || height <= 0 ||
        width > std::numeric_limits<int>::max() / 4 / height) {
        return false;
    }
    const ScreenDc screen;
    if (screen.get() == nullptr) {
        return false;
    }
    MemoryBitmap memory(screen.get(), width, height);
    if (!memory.valid() || !PatBlt(memory.dc(), 0, 0, width, height, BLACKNESS)) {
        return false;
    }
    const RECT desktop = VirtualScreen();
    const RECT wanted{rect.left, rect.top, rect.right, rect.bottom};
    RECT shown{};
    // For columns 1900 to 2000 of a desktop 1920 wide, 20 columns are copied to x = 0 and the
    // other 80 stay black. With no overlap nothing is copied and the capture succeeds all black.
    // CAPTUREBLT brings in layered windows as well.
    if (IntersectRect(&shown, &wanted, &desktop) &&
        !BitBlt(memory.dc(), shown.left - rect.left, shown.top - rect.top, shown.right - shown.left,
                shown.bottom - shown.top, screen.get(), shown.left, shown.top, SRCCOPY | CAPTUREBLT)) {
        return false;
    }

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;  // positive: bottom-up rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so this is exactly what GetDIBits fills.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    memory.Deselect();
    const int rows =
        GetDIBits(screen.get(), memory.bitmap(), 0, static_cast<UINT>(height), bytes.data(), &format, DIB_RGB_COLORS);
    if (rows != height) {
        return false;
    }
    // BI_RGB leaves the fourth byte of a pixel undefined; zeroed, equal colours have equal bytes.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        bytes[i] = 0;
    }
    out.width = width;
    out.height = height;
    out.bytes = std::move(bytes);
    return true;
}

// Gives 0 when there is no screen device context.
int ScreenBitsPerPixel() {
    const ScreenDc screen;
    if (screen.get() == nullptr) {
        return 0;
    }
    return GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
}

int ScreenDotsPerInch() {
    const ScreenDc screen;
    if (screen.get() == nullptr) {
        return 0;
    }
    return (GetDeviceCaps(screen.get(), LOGPIXELSX) + GetDeviceCaps(screen.get(), LOGPIXELSY)) / 2;
}

}  // namespace quibblo::platform::win32
