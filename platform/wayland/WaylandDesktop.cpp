/*
 * Presents the one monitor shared through a portal session as a desktop with a single window,
 * whose coordinates are the pixels of the newest frame. Queries go through VisibleFrame, so
 * without granted access or a first frame there is no window, no size and no capture. Sending
 * input notes the time, the next CaptureScreen waits for a frame that can show its effect, and
 * WindowAtPoint compares the frame last captured with the newest one. mutex_ guards this shared
 * state; it is released before waiting for frames.
 */
#include "platform/wayland/WaylandDesktop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>
#include <utility>

namespace quibblo::platform {
namespace {

using wayland::ScreenFrame;

// Linux's codes of the mouse buttons (BTN_LEFT, BTN_RIGHT, BTN_MIDDLE).
constexpr int kButtonLeft = 0x110;
constexpr int kButtonRight = 0x111;
constexpr int kButtonMiddle = 0x112;

// Ties one mouse flag to the button code the portal takes and the virtual key that IsKeyDown
// reports.
struct ButtonTransition {
    std::uint32_t flag;
    int virtualKey;
    int button;
    bool press;
};

// In record order, as the other desktops send them.
constexpr std::array<ButtonTransition, 6> kTransitions = {{
    {MouseFlag::LeftDown, VirtualKey::LeftButton, kButtonLeft, true},
    {MouseFlag::LeftUp, VirtualKey::LeftButton, kButtonLeft, false},
    {MouseFlag::RightDown, VirtualKey::RightButton, kButtonRight, true},
    {MouseFlag::RightUp, VirtualKey::RightButton, kButtonRight, false},
    {MouseFlag::MiddleDown, VirtualKey::MiddleButton, kButtonMiddle, true},
    {MouseFlag::MiddleUp, VirtualKey::MiddleButton, kButtonMiddle, false},
}};

// The X keysym of a virtual key; 0 for keys the program never presses.
int KeysymOf(int virtualKey) {
    constexpr int kControlLeft = 0xffe3;
    if (virtualKey == VirtualKey::Control) {
        return kControlLeft;
    }
    // Digits and capital letters: the keysym of the unshifted key.
    if (virtualKey >= '0' && virtualKey <= '9') {
        // The keysyms of ASCII digits and letters equal their character codes, so no table is
        // needed.
        return virtualKey;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // A capital's keysym would stand for the shifted key: 'Q' (81) becomes 81 - 65 + 97 = 113,
        // which is 'q'.
        return virtualKey - 'A' + 'a';
    }
    return 0;
}

}  // namespace

WaylandDesktop::WaylandDesktop(std::unique_ptr<wayland::PortalSession> session) : session_(std::move(session)) {}

DisplayDescription WaylandDesktop::Describe() const {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    DisplayDescription description;
    // The desktop's name is added in brackets only when the variable is set and not empty.
    description.vendor = std::string("Wayland through the desktop portal") +
                         (desktop != nullptr && *desktop != '\0' ? std::string(" (") + desktop + ")" : "");
    description.depth = 24;
    return description;
}

std::shared_ptr<const ScreenFrame> WaylandDesktop::VisibleFrame() const {
    // The session still holds its last frame after access ends; this check keeps that stale
    // picture from passing for the screen.
    if (session_->Access() != DesktopAccess::Granted) {
        return nullptr;
    }
    return session_->NewestFrame();
}

std::optional<WindowInfo> WaylandDesktop::MonitorWindow() const {
    const auto frame = VisibleFrame();
    if (!frame) {
        return std::nullopt;
    }
    WindowInfo monitor;
    monitor.handle = kMonitorWindow;
    monitor.visible = true;
    monitor.title = "Shared monitor";
    monitor.className = std::string(kSharedMonitorClass);
    // The size comes from the frame, not from the monitor's logical size, so window, capture and
    // pointer positions share one scale.
    monitor.outer = {0, 0, frame->width, frame->height};
    return monitor;
}

std::vector<WindowInfo> WaylandDesktop::TopLevelWindows() const {
    if (auto monitor = MonitorWindow()) {
        return {std::move(*monitor)};
    }
    return {};
}

std::optional<WindowInfo> WaylandDesktop::Window(WindowHandle window) const {
    if (window != kMonitorWindow) {
        return std::nullopt;
    }
    return MonitorWindow();
}

bool WaylandDesktop::IsWindow(WindowHandle window) const {
    // The root window exists even before the user has agreed; the monitor only while a frame is
    // visible.
    return window == kRootWindow || (window == kMonitorWindow && MonitorWindow().has_value());
}

WindowHandle WaylandDesktop::ForegroundWindow() const { return MonitorWindow() ? kMonitorWindow : kNoWindow; }

// Reports the monitor only where the picture around the point is still what the last capture
// showed. Anything that has changed or appeared there since gives kNoWindow.
WindowHandle WaylandDesktop::WindowAtPoint(Point screenPoint) const {
    std::shared_ptr<const ScreenFrame> seen;
    bool waitForLateFrames = false;
    {
        std::lock_guard lock(mutex_);
        seen = lastRead_;
        const auto start = std::chrono::steady_clock::now();
        // Points asked about in quick succession count as one check, and only the first of them
        // waits for frames still on their way.
        waitForLateFrames = !lastCheck_ || start - *lastCheck_ > kOneCheck;
        if (waitForLateFrames) {
            // Set to the end of the coming sleep, so the wait itself does not use up the time of
            // the check. Points that do not wait leave it alone, so a long series waits again.
            lastCheck_ = start + kFrameDelay;
        }
    }
    if (waitForLateFrames) {
        std::this_thread::sleep_for(kFrameDelay);
    }
    const auto now = VisibleFrame();
    if (!now || !seen) {
        return kNoWindow;
    }
    // The same frame object needs no comparison of pixels.
    if (seen == now || wayland::SameAround(*seen, *now, screenPoint, kUnchangedRadius)) {
        return kMonitorWindow;
    }
    return kNoWindow;
}

bool WaylandDesktop::CaptureScreen(const Rect& rect, ScreenPixels& out) {
    std::optional<std::chrono::steady_clock::time_point> inputSent;
    {
        std::lock_guard lock(mutex_);
        // Taken out, not just read: only the first capture after an input waits for it.
        inputSent = std::exchange(inputSent_, std::nullopt);
    }
    if (inputSent) {
        // Waits without the lock, so other threads can use the desktop meanwhile. At the deadline
        // the capture goes on with the newest frame there is.
        session_->WaitForFrameAfter(*inputSent + kInputShownAfter, *inputSent + kLongestWaitAfterInput);
    }
    const auto frame = VisibleFrame();
    if (!frame || !wayland::ReadFrameArea(*frame, rect, out)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Remembered only after a successful read, as the picture WindowAtPoint compares with.
    lastRead_ = frame;
    return true;
}

Size WaylandDesktop::PrimaryScreenSize() const {
    const auto frame = VisibleFrame();
    return frame ? Size{frame->width, frame->height} : Size{};
}

void WaylandDesktop::SendMouseInput(const MouseInput& input) {
    const auto frame = VisibleFrame();
    const auto monitor = session_->Monitor();
    if (!frame || !monitor) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Only absolute moves are sent; a relative one is ignored, though buttons in the same input
    // still count.
    if ((input.flags & MouseFlag::Move) != 0 && (input.flags & MouseFlag::Absolute) != 0) {
        const Point pixel{NormalisedToPixel(input.dx, frame->width), NormalisedToPixel(input.dy, frame->height)};
        // The portal takes positions in the monitor's logical size, which a
        // scaled monitor's picture exceeds.
        const Size logical = monitor->logicalSize.width > 0 && monitor->logicalSize.height > 0
                                 ? monitor->logicalSize
                                 : Size{frame->width, frame->height};
        // Aims at the pixel's centre. With a frame 3840 wide and a logical width of 1920, pixel
        // 1000 gives 1000.5 * 1920 / 3840 = 500.25.
        const double x = (pixel.x + 0.5) * logical.width / frame->width;
        const double y = (pixel.y + 0.5) * logical.height / frame->height;
        // Keeps half a logical unit from the far edge: pixel 3839 of that frame would give 1919.75
        // and is sent as 1919.5.
        session_->MovePointer(std::min(x, logical.width - 0.5), std::min(y, logical.height - 0.5));
        pointer_ = pixel;
        inputSent_ = std::chrono::steady_clock::now();
    }
    for (const ButtonTransition& transition : kTransitions) {
        // An input may carry several flags. A left press and release in one input are sent in the
        // table's order, press first, and leave the button not held.
        if ((input.flags & transition.flag) != 0) {
            session_->PressButton(transition.button, transition.press);
            inputSent_ = std::chrono::steady_clock::now();
            if (transition.press) {
                held_.insert(transition.virtualKey);
            } else {
                held_.erase(transition.virtualKey);
            }
        }
    }
}

void WaylandDesktop::SendKeyInput(const KeyInput& input) {
    const int keysym = KeysymOf(input.virtualKey);
    // Keys without a keysym are dropped before any state changes, so they never count as held.
    if (keysym == 0 || !VisibleFrame()) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Sent under the lock, so the order of events matches the order of changes to held_. The
    // session takes its own mutex inside this one.
    session_->PressKey(keysym, !input.keyUp);
    inputSent_ = std::chrono::steady_clock::now();
    if (input.keyUp) {
        held_.erase(input.virtualKey);
    } else {
        held_.insert(input.virtualKey);
    }
}

bool WaylandDesktop::IsKeyDown(int virtualKey) const {
    std::lock_guard lock(mutex_);
    // Knows only the keys and buttons sent through this object, not what the user holds down.
    return held_.count(virtualKey) != 0;
}

Point WaylandDesktop::CursorPosition() const {
    {
        std::lock_guard lock(mutex_);
        // The last position sent in frame pixels; a pointer the user moved by hand is not seen
        // here.
        if (pointer_) {
            return *pointer_;
        }
    }
    // Before the first move the middle of the frame stands in. The lock is already released here.
    const Size screen = PrimaryScreenSize();
    return {screen.width / 2, screen.height / 2};
}

std::unique_ptr<WaylandDesktop> OpenWaylandDesktop(const wayland::PortalSessionOptions& options, std::string& error) {
    // Returns before the user has answered the portal, so the new desktop has no window until
    // access is granted and a frame has arrived.
    auto session = wayland::PortalSession::Open(options, error);
    if (!session) {
        return nullptr;
    }
    return std::make_unique<WaylandDesktop>(std::move(session));
}

}  // namespace quibblo::platform
