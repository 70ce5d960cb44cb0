/*
 * Serves the desktop interface from a single X connection. Most public methods make a Call, which
 * locks the mutex, counts requests, traps protocol errors and takes in the events that have
 * arrived; any event empties the window cache, so what is still in it can be used without asking
 * the server. Window questions then go to the cache or to an inspector made for the call, while
 * capture and input use helpers that live as long as the connection. The mutex is not recursive,
 * so a method must not call another that locks it while its own Call exists.
 */
#include "platform/x11/X11Desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <iostream>

#include "platform/x11/XAtoms.h"
#include "platform/x11/XErrorTrap.h"
#include "platform/x11/XInputInjector.h"
#include "platform/x11/XScreenCapture.h"
#include "platform/x11/XWindowCache.h"
#include "platform/x11/XWindowInspector.h"

namespace quibblo::platform {

using x11::XAtoms;
using x11::XErrorTrap;
using x11::XInputInjector;
using x11::XScreenCapture;
using x11::XWindowCache;
using x11::XWindowInspector;

namespace {

// Asks the server for the root window's present geometry, because Xlib's DisplayWidth and
// DisplayHeight keep the values from when the connection was opened. A failed request gives a
// default Size.
Size ScreenSize(Display* display, ::Window root) {
    ::Window rootReturn = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, root, &rootReturn, &x, &y, &width, &height, &border, &depth)) {
        return Size{};
    }
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

// Everything whose life is bound to one open display. It takes over the display passed in and
// closes it in its destructor.
struct X11Desktop::Connection {
    Connection(Display* openDisplay, const X11DesktopOptions& options)
        : display(openDisplay),
          root(DefaultRootWindow(openDisplay)),
          atoms(XAtoms::Intern(openDisplay)),
          capture(std::make_unique<XScreenCapture>(openDisplay, options.sharedMemoryCapture)),
          input(openDisplay) {
        XErrorTrap trap(display);
        // The root's events are selected before its size is read: a change in between then arrives
        // as a ConfigureNotify and corrects rootSize, instead of being missed.
        XSelectInput(display, root, XWindowCache::kRootEvents);
        rootSize = ScreenSize(display, root);
    }

    ~Connection() {
        {
            // The capture was made on this display and must go while the display is still open.
            // The inner block also ends the trap, which uses the display too, before
            // XCloseDisplay.
            XErrorTrap trap(display);
            capture.reset();
        }
        XCloseDisplay(display);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display;
    ::Window root;
    XAtoms atoms;
    std::unique_ptr<XScreenCapture> capture;
    XInputInjector input;
    XWindowCache cache;
    // Kept up to date from the root window's ConfigureNotify, which the
    // server sends when the screen changes size (RandR included).
    Size rootSize;

    // Takes in every event that has arrived, without waiting for more: any
    // news empties the window cache; a new screen size or pointer and
    // keyboard mapping is taken over.
    void TakeInEvents() {
        // QueuedAfterReading also reads what waits on the socket, but neither blocks nor flushes
        // requests. XNextEvent runs only when an event is queued, so it does not block either.
        while (XEventsQueued(display, QueuedAfterReading) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            cache.Clear();
            switch (event.type) {
                case ConfigureNotify:
                    // Other watched windows can report changes of their own; only the root's size
                    // is the screen's.
                    if (event.xconfigure.window == root) {
                        rootSize = Size{event.xconfigure.width, event.xconfigure.height};
                    }
                    break;
                // The server may give the number of a destroyed window to a new one, which must
                // then be watched afresh.
                case DestroyNotify: cache.Unwatch(event.xdestroywindow.window); break;
                case MappingNotify:
                    // Xlib keeps its own keyboard tables and needs to be told. The pointer mapping
                    // is dropped whichever mapping changed, since the event's kind is not looked
                    // at here.
                    XRefreshKeyboardMapping(&event.xmapping);
                    input.ForgetPointerMapping();
                    break;
                default: break;
            }
        }
    }
};

// One public call: the connection to itself, and every protocol error it
// causes caught.
class X11Desktop::Call {
public:
    explicit Call(const X11Desktop& desktop)
        : lock_(desktop.mutex_),
          connection_(*desktop.connection_),
          tally_(connection_.display, desktop.requestsSent_),
          trap_(connection_.display) {
        // Runs with the lock held and the trap in place, and before the method looks at the cache,
        // so that a record made stale by news already received is not handed out.
        connection_.TakeInEvents();
    }

    Connection& connection() { return connection_; }
    XErrorTrap& trap() { return trap_; }
    XWindowInspector inspector() {
        return XWindowInspector(connection_.display, connection_.root, connection_.atoms, trap_);
    }
    // The record of a window, from the cache when it holds one; a top-level
    // window read from the server is watched for changes and cached.
    std::optional<WindowInfo> Describe(::Window window) {
        // Also catches the handles that ToXWindow turned down, without a request to the server.
        if (window == None) {
            return std::nullopt;
        }
        XWindowCache& cache = connection_.cache;
        if (const WindowInfo* cached = cache.Find(window)) {
            return *cached;
        }
        // Watching starts before the read, so that no change after it can
        // go unnoticed.
        const bool watchedBefore = cache.Watches(window);
        // XSelectInput replaces this client's whole event mask for a window. The root is left out
        // because the mask for ordinary windows would overwrite kRootEvents and could lose the
        // news the connection depends on.
        if (!watchedBefore && window != connection_.root) {
            XSelectInput(connection_.display, window, XWindowCache::kWindowEvents);
        }
        bool topLevel = false;
        auto info = inspector().Describe(window, &topLevel);
        if (!info) {
            return std::nullopt;
        }
        // Marked only once the read has succeeded, so a number that names no window is not
        // remembered as watched. Later reads of this window then skip the XSelectInput request.
        cache.MarkWatched(window);
        if (topLevel) {
            cache.Store(*info);
        }
        return info;
    }

private:
    // Adds the requests sent between its making and its end (after the
    // trap's own) to the desktop's count.
    class RequestTally {
    public:
        // NextRequest is the serial number that the next request will get, so the difference
        // between two readings is the number of requests made. From 120 at the start to 127 at the
        // end, 7 are added.
        RequestTally(Display* display, std::atomic<std::uint64_t>& total)
            : display_(display), total_(total), first_(NextRequest(display)) {}
        // Relaxed order is enough for a plain counter that no other data depends on.
        ~RequestTally() { total_.fetch_add(NextRequest(display_) - first_, std::memory_order_relaxed); }
        RequestTally(const RequestTally&) = delete;
        RequestTally& operator=(const RequestTally&) = delete;

    private:
        Display* display_;
        std::atomic<std::uint64_t>& total_;
        unsigned long first_;
    };

    // The order of these members matters. The lock is taken first and released last, so the others
    // work on the connection undisturbed; the trap is made after the tally and ends before it, so
    // that the requests its ending sends are counted as well.
    std::lock_guard<std::mutex> lock_;
    Connection& connection_;
    RequestTally tally_;
    XErrorTrap trap_;
};

namespace {

// X resource ids use 29 bits; anything else cannot be a window and is never
// sent to the server.
::Window ToXWindow(WindowHandle handle) {
    constexpr WindowHandle kLargestXid = 0x1FFFFFFF;
    return handle > kLargestXid ? None : static_cast<::Window>(handle);
}

}  // namespace

X11Desktop::X11Desktop(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11Desktop::~X11Desktop() {
    // Waits for a call still running on another thread before the connection is closed.
    std::lock_guard lock(mutex_);
    connection_.reset();
}

std::vector<WindowInfo> X11Desktop::TopLevelWindows() const {
    Call call(*this);
    XWindowCache& cache = call.connection().cache;
    // The stored list lasts until an event empties the cache. It is copied while the lock is held,
    // so the caller's copy is not affected by that.
    if (cache.TopLevels()) {
        return *cache.TopLevels();
    }
    std::vector<WindowInfo> windows;
    for (const ::Window client : call.inspector().ClientsFrontToBack()) {
        // A client that disappears after it was listed gives no record and is left out.
        if (auto info = call.Describe(client)) {
            windows.push_back(std::move(*info));
        }
    }
    // A change reported while the list was being built stays in the event queue; the next Call
    // takes it in and empties the cache before this list could be used.
    cache.StoreTopLevels(windows);
    return windows;
}

std::optional<WindowInfo> X11Desktop::Window(WindowHandle window) const {
    Call call(*this);
    return call.Describe(ToXWindow(window));
}

bool X11Desktop::IsWindow(WindowHandle window) const {
    Call call(*this);
    const ::Window xWindow = ToXWindow(window);
    // A record still in the cache is proof enough, because the event of the window's destruction
    // would have emptied it. Otherwise the server is asked.
    return call.connection().cache.Find(xWindow) != nullptr || call.inspector().Exists(xWindow);
}

WindowHandle X11Desktop::Parent(WindowHandle window) const {
    Call call(*this);
    return call.inspector().ParentOf(ToXWindow(window));
}

std::vector<WindowInfo> X11Desktop::Descendants(WindowHandle window) const {
    Call call(*this);
    return call.inspector().DescendantsOf(ToXWindow(window));
}

WindowHandle X11Desktop::DesktopWindow() const {
    // The root stays the same for the whole connection, so the lock is enough and no events need
    // to be taken in.
    std::lock_guard lock(mutex_);
    return connection_->root;
}

WindowHandle X11Desktop::ForegroundWindow() const {
    Call call(*this);
    return call.inspector().Foreground();
}

bool X11Desktop::BringToForeground(WindowHandle window) {
    Call call(*this);
    return call.inspector().Activate(ToXWindow(window));
}

WindowHandle X11Desktop::WindowAtPoint(Point screenPoint) const {
    Call call(*this);
    return call.inspector().AtPoint(screenPoint);
}

bool X11Desktop::CaptureScreen(const Rect& rect, ScreenPixels& out) {
    Call call(*this);
    Connection& connection = call.connection();
    // The screen size handed over is as recent as the events this call has just taken in.
    return connection.capture->Capture(rect, connection.rootSize, out, call.trap());
}

int X11Desktop::DisplayDepth() const {
    std::lock_guard lock(mutex_);
    return connection_->capture->BitsPerPixel();
}

Size X11Desktop::PrimaryScreenSize() const {
    Call call(*this);
    return call.connection().rootSize;
}

int X11Desktop::DotsPerInch() const {
    Call call(*this);
    Display* display = call.connection().display;
    const int screen = DefaultScreen(display);
    const int widthMm = DisplayWidthMM(display, screen);
    const int heightMm = DisplayHeightMM(display, screen);
    // A server that does not know the monitor's physical size may report zero, which would mean
    // dividing by zero below. The result 0 stands for an unknown density.
    if (widthMm <= 0 || heightMm <= 0) {
        return 0;
    }
    // Rounded to the nearest dot, as the server's own -dpi setting is.
    const double horizontal = DisplayWidth(display, screen) * 25.4 / widthMm;
    const double vertical = DisplayHeight(display, screen) * 25.4 / heightMm;
    // Each direction is rounded by itself, then the whole-number division drops a half. A screen
    // of 1920 by 1080 pixels on 508 by 283 mm gives 96.0 and 96.9, so 96 and 97, and their mean of
    // 96.5 becomes 96.
    return static_cast<int>((static_cast<int>(horizontal + 0.5) + static_cast<int>(vertical + 0.5)) / 2);
}

DisplayDescription X11Desktop::Describe() const {
    DisplayDescription description;
    {
        // The block ends this Call before DotsPerInch makes its own; with both alive, the thread
        // would wait for a mutex it already holds.
        Call call(*this);
        Display* display = call.connection().display;
        // The string belongs to Xlib: it is copied into the description and must not be freed.
        const char* vendor = ServerVendor(display);
        description.vendor =
            std::string(vendor != nullptr ? vendor : "") + " " + std::to_string(VendorRelease(display));
        description.depth = DefaultDepth(display, DefaultScreen(display));
    }
    description.dotsPerInch = DotsPerInch();
    return description;
}

void X11Desktop::SendMouseInput(const MouseInput& input) {
    Call call(*this);
    Connection& connection = call.connection();
    connection.input.SendMouse(input, connection.rootSize);
}

void X11Desktop::SendKeyInput(const KeyInput& input) {
    Call call(*this);
    call.connection().input.SendKey(input);
}

bool X11Desktop::IsKeyDown(int virtualKey) const {
    Call call(*this);
    return call.connection().input.IsKeyDown(virtualKey);
}

bool X11Desktop::ButtonsSwapped() const {
    Call call(*this);
    return call.connection().input.ButtonsSwapped();
}

Point X11Desktop::CursorPosition() const {
    Call call(*this);
    return call.connection().input.CursorPosition();
}

CaptureMethod X11Desktop::CurrentCaptureMethod() const {
    std::lock_guard lock(mutex_);
    return connection_->capture->UsesSharedMemory() ? CaptureMethod::SharedMemory : CaptureMethod::GetImage;
}

std::unique_ptr<X11Desktop> OpenX11Desktop(const char* displayName, std::string* error,
                                           const X11DesktopOptions& options) {
    // Failures go to the caller's string when there is one and to standard error otherwise. The
    // null result lets each check below return directly.
    const auto fail = [error](const std::string& message) -> std::unique_ptr<X11Desktop> {
        if (error != nullptr) {
            *error = message;
        } else {
            std::cerr << message << '\n';
        }
        return nullptr;
    };
    // DISPLAY is consulted only when the argument is null. An empty name, from either source, is
    // refused before Xlib is called.
    const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return fail("No X display: DISPLAY is not set. Quibblo needs an X11 session (or XWayland).");
    }
    // Xlib serialises its own use of each connection across threads; the
    // call is harmless when the library already did it at load time.
    XInitThreads();
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return fail(std::string("Cannot connect to the X display \"") + name +
                    "\": is the X server running, and may this user connect to it?");
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        // No Connection owns the display yet, so this path has to close it. Its name is still
        // usable in the message, because it comes from the argument or the environment and not
        // from the display.
        XCloseDisplay(display);
        return fail(std::string("The X display \"") + name +
                    "\" lacks the XTEST extension, which Quibblo needs to move the mouse.");
    }
    // From here on the Connection owns the display and closes it when the desktop is destroyed.
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::make_unique<X11Desktop::Connection>(display, options)));
}

}  // namespace quibblo::platform
