/*
 * Gives the tests an X client with its own connection, independent of the desktop under test, to
 * create windows and to look at what the server and the window manager made of them. A window is
 * created unmapped, then mapped by one of the two waiting calls, which poll through WaitUntil
 * because servers and managers act in their own time. Each client enters its connection in a
 * shared set for as long as it lives, and a process-wide error handler consults that set to decide
 * which errors to ignore.
 */
#include "platform_x11/TestClient.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace quibblo::testing {

namespace {

// The windows a test client looks at belong to other programs and may be
// destroyed between listing and asking about them (a window manager's client
// list lags behind). A request about such a window fails as a request does;
// Xlib's default handler would end the whole test program instead. Errors of
// other displays, and other errors, go on to the handler installed before.
std::mutex clientsMutex;
// Guarded by the mutex above, because Xlib has a single error handler for the whole process and
// calls it on whichever thread met the error.
std::set<Display*> clients;
XErrorHandler earlierHandler = nullptr;

int IgnoreVanishedWindows(Display* display, XErrorEvent* event) {
    {
        // The lock ends with this inner block, so the earlier handler is called without it and may
        // take its time or use Xlib itself.
        const std::lock_guard lock(clientsMutex);
        if (clients.contains(display) && (event->error_code == BadWindow || event->error_code == BadDrawable)) {
            return 0;
        }
    }
    return earlierHandler != nullptr ? earlierHandler(display, event) : 0;
}

void TrackClient(Display* display) {
    const std::lock_guard lock(clientsMutex);
    // The static initialiser runs once, however many clients are made. Installing the handler a
    // second time would return this same handler as the earlier one, and passing an error on would
    // then recurse without end.
    static const bool installed = [] {
        earlierHandler = XSetErrorHandler(&IgnoreVanishedWindows);
        return true;
    }();
    static_cast<void>(installed);
    clients.insert(display);
}

void ForgetClient(Display* display) {
    const std::lock_guard lock(clientsMutex);
    clients.erase(display);
}

}  // namespace

TestClient::TestClient(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("test client cannot connect to " + displayName);
    }
    // This comes after the null check because a constructor that throws gets no destructor call,
    // so nothing would take the entry out again.
    TrackClient(display_);
}

TestClient::~TestClient() {
    // The entry goes before the connection closes, since a later connection may be given the same
    // address.
    ForgetClient(display_);
    XCloseDisplay(display_);
}

Window TestClient::Create(const WindowSetup& setup) {
    const Window parent = setup.parent != None ? setup.parent : root();
    // The server paints the background by itself, so the windows show their colour without any
    // drawing code or handling of expose events.
    const Window window = XCreateSimpleWindow(
        display_, parent, setup.x, setup.y, static_cast<unsigned int>(setup.width),
        static_cast<unsigned int>(setup.height), static_cast<unsigned int>(setup.border), 0, setup.background);
    if (!setup.title.empty()) {
        // The title is stored twice: as UTF-8 for programs that read the newer property, and
        // through XStoreName for those that read the older one.
        const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        XChangeProperty(display_, window, netWmName, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(setup.title.data()),
                        static_cast<int>(setup.title.size()));
        XStoreName(display_, window, setup.title.c_str());
    }
    if (!setup.className.empty()) {
        XClassHint hint{};
        // XClassHint wants pointers to writable characters, so local copies are used; they only
        // have to last until the call below has stored them.
        std::string instance = "quibblo-test";
        std::string className = setup.className;
        hint.res_name = instance.data();
        hint.res_class = className.data();
        XSetClassHint(display_, window, &hint);
    }
    XSizeHints hints{};
    // These flags mark position and size as chosen by the user, which asks a window manager to
    // keep them instead of placing the window itself.
    hints.flags = USPosition | USSize;
    hints.x = setup.x;
    hints.y = setup.y;
    hints.width = setup.width;
    hints.height = setup.height;
    XSetWMNormalHints(display_, window, &hints);
    XSelectInput(display_, window, StructureNotifyMask);
    return window;
}

void TestClient::MapAndWait(Window window) {
    XMapWindow(display_, window);
    // The query waits for a reply and so also sends the buffered map request. A window is viewable
    // only when its ancestors are mapped too, so a child of an unmapped parent would use up the
    // whole timeout.
    WaitUntil([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
    });
}

void TestClient::MapManagedAndWait(Window window) {
    MapAndWait(window);
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    // The manager sets this property to four border widths. Until it exists the count stays 0, so
    // reaching 4 shows that the manager has dealt with the window.
    WaitUntil([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
        if (data != nullptr) {
            XFree(data);
        }
        return count == 4;
    });
}

void TestClient::Destroy(Window window) {
    XDestroyWindow(display_, window);
    // After the sync the server has carried out the request, so other connections find the window
    // gone.
    XSync(display_, False);
}

TestClient::PointerState TestClient::Pointer() {
    Window rootReturn = None;
    Window child = None;
    PointerState state;
    int windowX = 0;
    int windowY = 0;
    XQueryPointer(display_, root(), &rootReturn, &child, &state.x, &state.y, &windowX, &windowY, &state.buttons);
    return state;
}

int TestClient::ManagedWindowCount() {
    const Atom list = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // At most 1024 entries are read. Without a window manager the property is missing and the
    // result is 0.
    XGetWindowProperty(display_, root(), list, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return static_cast<int>(count);
}

unsigned long TestClient::Colour(unsigned char red, unsigned char green, unsigned char blue) {
    XColor colour{};
    // Multiplying by 257 stretches 8 bits to 16 exactly: 0 stays 0 and 255 becomes 65535.
    colour.red = static_cast<unsigned short>(red * 257);
    colour.green = static_cast<unsigned short>(green * 257);
    colour.blue = static_cast<unsigned short>(blue * 257);
    XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &colour);
    return colour.pixel;
}

bool TestClient::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it runs at least once even with a zero timeout.
    // The steady clock keeps changes of the system time from affecting the wait.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace quibblo::testing
