/*
 * Copies a rectangle of the root window into a black buffer of four bytes a pixel, clipped to the
 * screen. Capture checks and clips the rectangle, then tries ReadShared and falls back to
 * ReadPlain; both hand their image to CopyIntoBottomUp. The shared path keeps an image header and
 * a memory segment between calls, so repeated captures of one size reuse both. Failing to create
 * or attach a segment clears sharedMemoryUsable_, after which captures go straight to ReadPlain.
 */
#include "platform/x11/XScreenCapture.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

#include "platform/x11/XPixelConversion.h"

namespace quibblo::platform::x11 {
namespace {

// Larger captures are refused rather than allocated (256 MiB of pixels).
constexpr long long kMaxCapturePixels = 1LL << 26;

int BitsPerPixelOfDepth(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    // The depth itself is the answer when the server lists no format for it.
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return bits;
}

}  // namespace

// The members are initialised in the order the class declares them, and bitsPerPixel_ is computed
// from depth_, so depth_ must stay declared before it.
XScreenCapture::XScreenCapture(Display* display, bool allowSharedMemory)
    : display_(display),
      root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))),
      bitsPerPixel_(BitsPerPixelOfDepth(display, depth_)),
      sharedMemoryUsable_(allowSharedMemory && XShmQueryExtension(display)) {}

// Releasing the segment sends requests to the server, so the display must still be open here.
XScreenCapture::~XScreenCapture() {
    ReleaseImageHeader();
    ReleaseSegment();
}

bool XScreenCapture::Capture(const Rect& rect, Size screen, ScreenPixels& out, XErrorTrap& trap) {
    // Widened to 64 bits before multiplying, so that a huge rectangle cannot overflow int and slip
    // under the limit.
    const long long pixels = static_cast<long long>(rect.Width()) * rect.Height();
    if (rect.left < 0 || rect.top < 0 || rect.Width() <= 0 || rect.Height() <= 0 || pixels > kMaxCapturePixels) {
        return false;
    }
    out.width = rect.Width();
    out.height = rect.Height();
    out.bytes.assign(static_cast<std::size_t>(pixels) * 4, 0);

    // The server refuses to read outside the root window, hence the clipping. On a screen 1920
    // wide, a rectangle from 1900 to 2000 reads 20 columns and leaves the other 80 black.
    const int right = std::min(rect.right, screen.width);
    const int bottom = std::min(rect.bottom, screen.height);
    if (right <= rect.left || bottom <= rect.top) {
        return true;  // wholly off the screen: all black, as a screen copy gives
    }
    // The rectangle starts on the screen, so the part read from the server
    // is the buffer's top-left corner and the rest stays black.
    const int width = right - rect.left;
    const int height = bottom - rect.top;
    if (sharedMemoryUsable_ && ReadShared(rect.left, rect.top, width, height, out, trap)) {
        return true;
    }
    return ReadPlain(rect.left, rect.top, width, height, out);
}

bool XScreenCapture::ReadShared(int x, int y, int width, int height, ScreenPixels& out, XErrorTrap& trap) {
    // The header describes one exact size, so another width or height needs a new one. It keeps a
    // pointer to segment_, which EnsureSegment fills in afterwards.
    if (sharedImage_ == nullptr || sharedImage_->width != width || sharedImage_->height != height) {
        ReleaseImageHeader();
        sharedImage_ = XShmCreateImage(display_, visual_, static_cast<unsigned int>(depth_), ZPixmap, nullptr,
                                       &segment_, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
        if (sharedImage_ == nullptr) {
            return false;
        }
    }
    // The size comes from the header because bytes_per_line includes any row padding the server's
    // format asks for.
    const std::size_t needed =
        static_cast<std::size_t>(sharedImage_->bytes_per_line) * static_cast<std::size_t>(height);
    if (!EnsureSegment(needed, trap)) {
        return false;
    }
    // Set on each read, since EnsureSegment may have replaced the segment and left the old address
    // stale.
    sharedImage_->data = segment_.shmaddr;
    if (!XShmGetImage(display_, root_, sharedImage_, x, y, AllPlanes)) {
        return false;
    }
    const PixelLayout layout = DescribeVisual(display_, *visual_, DefaultColormap(display_, DefaultScreen(display_)));
    CopyIntoBottomUp(*sharedImage_, layout, out);
    return true;
}

bool XScreenCapture::ReadPlain(int x, int y, int width, int height, ScreenPixels& out) {
    XImage* image = XGetImage(display_, root_, x, y, static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const PixelLayout layout = DescribeVisual(display_, *visual_, DefaultColormap(display_, DefaultScreen(display_)));
    CopyIntoBottomUp(*image, layout, out);
    XDestroyImage(image);
    return true;
}

bool XScreenCapture::EnsureSegment(std::size_t bytes, XErrorTrap& trap) {
    // The segment grows but does not shrink: one made for 1920000 bytes also serves a later read
    // of 480000.
    if (segmentBytes_ >= bytes) {
        return true;
    }
    ReleaseSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        sharedMemoryUsable_ = false;
        return false;
    }
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        sharedMemoryUsable_ = false;
        return false;
    }
    segment_.shmid = id;
    segment_.shmaddr = static_cast<char*>(address);
    segment_.readOnly = False;
    XShmAttach(display_, &segment_);
    // XShmAttach has no reply, so a refusal shows only after a round trip to the server.
    const bool attachFailed = trap.SyncAndCheck();
    // Once both sides are attached the segment can be marked for removal: it
    // then disappears with the last detach, even if this process dies.
    shmctl(id, IPC_RMID, nullptr);
    if (attachFailed) {
        // A server on another machine (or in another IPC namespace) cannot
        // see the segment; stay with XGetImage from now on.
        shmdt(address);
        segment_ = XShmSegmentInfo{};
        sharedMemoryUsable_ = false;
        return false;
    }
    // Set only after both sides are attached, so a non-zero size tells ReleaseSegment that there
    // is something to detach.
    segmentBytes_ = bytes;
    return true;
}

void XScreenCapture::ReleaseSegment() {
    if (segmentBytes_ == 0) {
        return;
    }
    XShmDetach(display_, &segment_);
    // Makes the server process its detach before this side lets go of the memory.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    segment_ = XShmSegmentInfo{};
    segmentBytes_ = 0;
}

void XScreenCapture::ReleaseImageHeader() {
    if (sharedImage_ == nullptr) {
        return;
    }
    // The pixels belong to the segment, not to the image.
    sharedImage_->data = nullptr;
    // With both pointers cleared, XDestroyImage frees the header alone and leaves segment_, a
    // member of this object, untouched.
    sharedImage_->obdata = nullptr;
    XDestroyImage(sharedImage_);
    sharedImage_ = nullptr;
}

}  // namespace quibblo::platform::x11
