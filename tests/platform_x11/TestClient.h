#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>

namespace quibblo::testing {

// Another program on the test's X server: its own connection, through which
// the tests create, arrange and inspect windows with plain Xlib, so that what
// the desktop reports is checked against what really happened.
class TestClient {
public:
    struct WindowSetup {
        std::string title{};
        std::string className{};
        int x = 0;
        int y = 0;
        int width = 100;
        int height = 100;
        int border = 0;
        unsigned long background = 0;
        Window parent = None;  // None: a top-level window
    };

    explicit TestClient(const std::string& displayName);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // Creates the window with a UTF-8 title (_NET_WM_NAME and WM_NAME), its
    // WM_CLASS, a fixed position that window managers respect, and the given
    // background colour, which the server paints whenever it is shown.
    Window Create(const WindowSetup& setup);
    // Maps the window and waits until it is viewable.
    void MapAndWait(Window window);
    // Maps a top-level window and waits until the window manager framed it
    // and published its frame extents.
    void MapManagedAndWait(Window window);
    void Destroy(Window window);
    // How many windows the window manager lists as its clients.
    int ManagedWindowCount();
    // Where the pointer is on the root window and which logical buttons are
    // down (Button1Mask and so on).
    struct PointerState {
        int x = 0;
        int y = 0;
        unsigned int buttons = 0;
    };
    PointerState Pointer();
    // The pixel value of an RGB colour in the default colormap.
    unsigned long Colour(unsigned char red, unsigned char green, unsigned char blue);
    void Sync() { XSync(display_, False); }

    // Polls until the condition holds; false after the timeout.
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    Display* display_;
};

}  // namespace quibblo::testing
