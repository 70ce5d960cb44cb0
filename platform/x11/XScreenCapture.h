#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

#include "platform/Desktop.h"
#include "platform/x11/XErrorTrap.h"

namespace quibblo::platform::x11 {

// Copies screen areas out of the root window. Through a shared memory
// segment (MIT-SHM) when the server offers it and can attach the segment,
// which avoids sending the pixels through the socket; otherwise, and
// whenever a shared-memory read fails, with a plain XGetImage.
class XScreenCapture {
public:
    XScreenCapture(Display* display, bool allowSharedMemory);
    ~XScreenCapture();
    XScreenCapture(const XScreenCapture&) = delete;
    XScreenCapture& operator=(const XScreenCapture&) = delete;

    // Fills out with the screen rectangle as 32-bit bottom-up blue-green-red
    // rows; parts off the screen (of the given size) are black. False for an
    // empty, negative or oversized rectangle and when the server returned no
    // pixels.
    bool Capture(const Rect& rect, Size screen, ScreenPixels& out, XErrorTrap& trap);

    bool UsesSharedMemory() const { return sharedMemoryUsable_; }
    // Bits per pixel of the screen's pixel format (32 for a 24-bit screen).
    int BitsPerPixel() const { return bitsPerPixel_; }

private:
    bool ReadShared(int x, int y, int width, int height, ScreenPixels& out, XErrorTrap& trap);
    bool ReadPlain(int x, int y, int width, int height, ScreenPixels& out);
    bool EnsureSegment(std::size_t bytes, XErrorTrap& trap);
    void ReleaseSegment();
    void ReleaseImageHeader();

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    int bitsPerPixel_ = 0;
    bool sharedMemoryUsable_ = false;
    XShmSegmentInfo segment_{};
    std::size_t segmentBytes_ = 0;
    XImage* sharedImage_ = nullptr;  // header over the segment, of the last size read
};

}  // namespace quibblo::platform::x11
