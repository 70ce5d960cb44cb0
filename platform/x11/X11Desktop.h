#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Desktop.h"
#include "platform/DisplayDescription.h"

namespace quibblo::platform {

struct X11DesktopOptions {
    // Capture through MIT-SHM when the server offers it; off forces the
    // plain XGetImage path.
    bool sharedMemoryCapture = true;
};

enum class CaptureMethod { SharedMemory, GetImage };

// The desktop of an X11 session (also XWayland), through Xlib, MIT-SHM and
// XTEST.
//
// Windows are identified by their X window ids. The top-level windows are the
// client windows that programs create, never the window manager's frames;
// their outer rectangles include the frame. Without a window manager the
// root window's children are the top-level windows.
//
// The primary screen is the X screen as a whole (the root window), which
// spans every monitor; normalised mouse coordinates run across all of it.
//
// Thread safety: one Display connection serves every call, and each call
// holds the object's mutex from its first request to its last reply, so the
// worker thread and the user-interface thread may share one instance. The
// X error handler records protocol errors of the calling thread's current
// call only, so a window that vanishes mid-call makes that call fail quietly.
class X11Desktop final : public Desktop {
public:
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    WindowSystem System() const override { return WindowSystem::X11; }
    std::vector<WindowInfo> TopLevelWindows() const override;
    std::optional<WindowInfo> Window(WindowHandle window) const override;
    bool IsWindow(WindowHandle window) const override;
    WindowHandle Parent(WindowHandle window) const override;
    std::vector<WindowInfo> Descendants(WindowHandle window) const override;
    WindowHandle DesktopWindow() const override;
    WindowHandle ForegroundWindow() const override;
    // Under a window manager this asks it to activate the window (and to
    // restore it when minimised); the change follows shortly after the call.
    bool BringToForeground(WindowHandle window) override;
    WindowHandle WindowAtPoint(Point screenPoint) const override;

    bool CaptureScreen(const Rect& rect, ScreenPixels& out) override;
    int DisplayDepth() const override;
    Size PrimaryScreenSize() const override;
    // The screen's dots per inch, the mean of the horizontal and vertical
    // values the server reports; 0 when it reports no physical size.
    int DotsPerInch() const;
    // The server's vendor and release, the screen's depth (24 where
    // DisplayDepth gives the 32 bits a pixel takes) and the dots per inch.
    DisplayDescription Describe() const override;

    void SendMouseInput(const MouseInput& input) override;
    void SendKeyInput(const KeyInput& input) override;
    bool IsKeyDown(int virtualKey) const override;
    bool ButtonsSwapped() const override;
    Point CursorPosition() const override;

    // How the next capture will read the screen.
    CaptureMethod CurrentCaptureMethod() const;
    // Requests sent to the X server by this object's calls since it was
    // opened; nearly all of them wait for the server's reply.
    std::uint64_t RequestsSent() const { return requestsSent_.load(std::memory_order_relaxed); }

private:
    struct Connection;
    class Call;

    explicit X11Desktop(std::unique_ptr<Connection> connection);
    friend std::unique_ptr<X11Desktop> OpenX11Desktop(const char*, std::string*, const X11DesktopOptions&);

    mutable std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
    mutable std::atomic<std::uint64_t> requestsSent_{0};
};

// Connects to the X server named by displayName (nullptr: $DISPLAY). On
// failure returns null and puts a sentence a user can act on into *error, or
// onto standard error when error is null.
std::unique_ptr<X11Desktop> OpenX11Desktop(const char* displayName = nullptr, std::string* error = nullptr,
                                           const X11DesktopOptions& options = {});

}  // namespace quibblo::platform
