#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/Desktop.h"
#include "platform/wayland/PortalSession.h"

namespace quibblo::platform {

// The desktop of a Wayland session, seen and driven through the desktop
// portal: the monitor the user shares is the one window there is (Wayland
// tells no program about the others), as large as the monitor's picture,
// at (0, 0); the game is found in its picture. Screen reads copy from the
// newest frame the compositor sent, without a round trip; input goes
// through the portal's remote-desktop session.
//
// Without a window list, whether input would reach the game is judged by
// the pixels: WindowAtPoint answers with the monitor only while the pixels
// around the point still show what the last screen read saw there, so that
// a window raised over the game since then gets no input. As frames come
// late, it first waits kFrameDelay for one that shows such a window. A
// window that was already there when the screen was read is part of the
// picture and cannot be told from the game; the read then does not find the
// game where it covers it.
//
// The pointer's position and the buttons the user holds cannot be read on
// Wayland: CursorPosition is where this desktop last put the pointer (the
// monitor's centre at first), and IsKeyDown tells the buttons and keys its
// own input holds down.
//
// Frames come without being asked for, so a read right after input may
// find the screen as it was before; the first read after input waits a
// little for a frame that shows what the input did (kInputShownAfter).
//
// Thread safety: every call may come from any thread.
class WaylandDesktop final : public Desktop {
public:
    static constexpr WindowHandle kRootWindow = 1;
    static constexpr WindowHandle kMonitorWindow = 2;
    // Pixels on each side of a point that must be unchanged for input to go there.
    static constexpr int kUnchangedRadius = 4;
    // The first screen read after input waits (up to the second time) for
    // a frame the compositor sent this long after the input, which shows
    // what the input did: frames come late on a busy desktop.
    static constexpr std::chrono::milliseconds kInputShownAfter{200};
    static constexpr std::chrono::milliseconds kLongestWaitAfterInput{500};
    // Frames reach this desktop up to about this long after the screen
    // changed; the pixel check waits so long for one that shows a window
    // raised just before it (once per check of several points).
    static constexpr std::chrono::milliseconds kFrameDelay{250};
    static constexpr std::chrono::milliseconds kOneCheck{50};

    explicit WaylandDesktop(std::unique_ptr<wayland::PortalSession> session);

    WindowSystem System() const override { return WindowSystem::Wayland; }
    DisplayDescription Describe() const override;
    DesktopAccess Access() const override { return session_->Access(); }

    std::vector<WindowInfo> TopLevelWindows() const override;
    std::optional<WindowInfo> Window(WindowHandle window) const override;
    bool IsWindow(WindowHandle window) const override;
    WindowHandle Parent(WindowHandle) const override { return kNoWindow; }
    std::vector<WindowInfo> Descendants(WindowHandle) const override { return {}; }
    WindowHandle DesktopWindow() const override { return kRootWindow; }
    WindowHandle ForegroundWindow() const override;
    // The monitor is always in front; nothing else can be brought there.
    bool BringToForeground(WindowHandle window) override { return IsWindow(window); }
    WindowHandle WindowAtPoint(Point screenPoint) const override;

    bool CaptureScreen(const Rect& rect, ScreenPixels& out) override;
    int DisplayDepth() const override { return 32; }
    Size PrimaryScreenSize() const override;

    void SendMouseInput(const MouseInput& input) override;
    void SendKeyInput(const KeyInput& input) override;
    bool IsKeyDown(int virtualKey) const override;
    bool ButtonsSwapped() const override { return false; }
    Point CursorPosition() const override;

private:
    // The newest frame while the user lets the screen be seen; else null.
    std::shared_ptr<const wayland::ScreenFrame> VisibleFrame() const;
    std::optional<WindowInfo> MonitorWindow() const;

    std::unique_ptr<wayland::PortalSession> session_;
    mutable std::mutex mutex_;
    // When input was last sent, until a screen read has waited for it.
    std::optional<std::chrono::steady_clock::time_point> inputSent_;
    // When the pixel check last waited for late frames.
    mutable std::optional<std::chrono::steady_clock::time_point> lastCheck_;
    // The frame the last screen read came from.
    std::shared_ptr<const wayland::ScreenFrame> lastRead_;
    std::optional<Point> pointer_;
    // The virtual keys (buttons included) this desktop's input holds down.
    std::set<int> held_;
};

// Opens a portal session as options ask; null, with a sentence a user can
// act on in error, when there is no portal to ask.
std::unique_ptr<WaylandDesktop> OpenWaylandDesktop(const wayland::PortalSessionOptions& options, std::string& error);

}  // namespace quibblo::platform
