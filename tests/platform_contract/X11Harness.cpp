// gtest and the test client before Xlib's macros.
#include "platform_x11/TestClient.h"
#include "platform_x11/XServerProcess.h"

#include <X11/Xlib.h>

#include "platform/x11/X11Desktop.h"
#include "platform_contract/DesktopHarness.h"

namespace quibblo::testing {
namespace {

// Holds two separate connections to one X server: the client plays the program that owns the
// windows, while the desktop is the object under test and sees them from outside.
class X11Harness final : public DesktopHarness {
public:
    X11Harness(const std::string& display, std::unique_ptr<platform::X11Desktop> desktop)
        : display_(display), client_(std::make_unique<TestClient>(display)), desktop_(std::move(desktop)) {}

    // The server reuses a closed client's window ids; the window manager must
    // have forgotten this test's windows before the next test opens its own.
    ~X11Harness() override {
        desktop_.reset();
        // Closing the connection makes the server destroy the client's windows. A new connection
        // then has to watch for the window manager to let go of them.
        client_.reset();
        TestClient observer(display_);
        TestClient::WaitUntil([&] { return observer.ManagedWindowCount() == 0; });
    }

    platform::Desktop& desktop() override { return *desktop_; }

    platform::WindowHandle Open(const WindowSetup& setup) override {
        const Window window = client_->Create({.title = setup.title,
                                               .className = setup.className,
                                               .x = setup.client.left,
                                               .y = setup.client.top,
                                               .width = setup.client.Width(),
                                               .height = setup.client.Height(),
                                               .background = client_->Colour(setup.red, setup.green, setup.blue)});
        // The window must be under the window manager's control before Raise can ask for it to be
        // brought forward.
        client_->MapManagedAndWait(window);
        Raise(window);
        return window;
    }

    void Close(platform::WindowHandle window) override {
        client_->Destroy(static_cast<Window>(window));
        // Xlib buffers requests. Without the sync, the destroy request could stay unsent while the
        // test polls through the other connection.
        client_->Sync();
    }

    void Minimise(platform::WindowHandle window) override {
        XIconifyWindow(client_->display(), static_cast<Window>(window), DefaultScreen(client_->display()));
        client_->Sync();
    }

    void Raise(platform::WindowHandle window) override {
        desktop_->BringToForeground(window);
        // The window manager acts on the request later, so Raise waits for the result. A timeout
        // is not reported here and shows up in the test's own checks.
        TestClient::WaitUntil([&] { return desktop_->ForegroundWindow() == window; });
    }

    platform::Rect ContentArea(platform::WindowHandle window) override {
        XWindowAttributes attributes{};
        int x = 0;
        int y = 0;
        Window child = None;
        // The position in the attributes is relative to the parent, which may be a frame. The
        // content's corner (0, 0) is therefore translated to root coordinates, and only the size
        // is taken from the attributes. If either call fails, the result is an empty rectangle.
        if (XGetWindowAttributes(client_->display(), static_cast<Window>(window), &attributes) == 0 ||
            !XTranslateCoordinates(client_->display(), static_cast<Window>(window), client_->root(), 0, 0, &x, &y,
                                   &child)) {
            return {};
        }
        return {x, y, x + attributes.width, y + attributes.height};
    }

    bool Eventually(const std::function<bool()>& condition) override { return TestClient::WaitUntil(condition); }

private:
    // Kept for the destructor, which connects again after the client is gone.
    std::string display_;
    std::unique_ptr<TestClient> client_;
    std::unique_ptr<platform::X11Desktop> desktop_;
};

}  // namespace

std::unique_ptr<DesktopHarness> MakeX11Harness(std::string* error) {
    // One server for the whole test program: starting one takes a while.
    static std::unique_ptr<XServerProcess> server =
        XServerProcess::Start({.screen = "1280x1024x24", .windowManager = true}, error);
    // The static is initialised on the first call only. A failed start stays null, so later calls
    // return null without trying again.
    if (!server) {
        return nullptr;
    }
    // Opened afresh for each harness, while the server behind it is shared.
    auto desktop = platform::OpenX11Desktop(server->DisplayName().c_str(), error);
    if (!desktop) {
        return nullptr;
    }
    return std::make_unique<X11Harness>(server->DisplayName(), std::move(desktop));
}

}  // namespace quibblo::testing
