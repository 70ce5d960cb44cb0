#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Desktop.h"
#include "platform/wayland/LatestFrame.h"

namespace quibblo::platform::wayland {

class PortalConnection;
class PipeWireStream;

// What a session asks of the desktop portal.
struct PortalSessionOptions {
    // With input, a remote-desktop session: the monitor's picture and the
    // pointer and keyboard, which the portal never remembers, so the user
    // is asked at every start. Without, a screen-cast session only, which
    // the portal remembers by a restore token.
    bool input = true;
    // The token an earlier screen-cast session left; empty when none.
    std::string restoreToken;
    // Called (on the session's own thread) with the token that restores
    // this session's choice at the next start.
    std::function<void(const std::string&)> keepRestoreToken;
};

// The logical size of the shared monitor, in which the portal takes
// pointer positions, and its PipeWire node.
struct SharedMonitor {
    std::uint32_t node = 0;
    Size logicalSize;
};

// One session with the desktop portal (org.freedesktop.portal.ScreenCast,
// and org.freedesktop.portal.RemoteDesktop for input): it asks the user which
// monitor to share, then receives that monitor's frames over PipeWire and,
// with input, sends pointer and keyboard events. The portal's questions and
// answers run on a thread of the session's own with its own main context,
// so nothing waits for the user's answer; Access() tells how far it got.
// The portal's D-Bus interface is spoken through GIO, which GTK brings
// along on every desktop that has the portal.
class PortalSession {
public:
    // Connects to the session bus and checks that the portal offers what is
    // needed; then asks the user in the background. Null, with a sentence a
    // user can act on in error, when the portal cannot be reached.
    static std::unique_ptr<PortalSession> Open(const PortalSessionOptions& options, std::string& error);
    // Closes the session; waits for nothing the portal or PipeWire does.
    ~PortalSession();
    PortalSession(const PortalSession&) = delete;
    PortalSession& operator=(const PortalSession&) = delete;

    DesktopAccess Access() const;
    // The shared monitor once the user agreed.
    std::optional<SharedMonitor> Monitor() const;
    // The monitor's newest frame; null before the first.
    std::shared_ptr<const ScreenFrame> NewestFrame() const { return frames_.Get(); }
    // Waits until a frame newer than `after` arrived, or until `deadline`.
    void WaitForFrameAfter(std::chrono::steady_clock::time_point after,
                           std::chrono::steady_clock::time_point deadline) const {
        frames_.WaitForFrameAfter(after, deadline);
    }
    // Whether this session sends input.
    bool SendsInput() const { return options_.input; }

    // Input, sent in order and without waiting for a reply; nothing is sent
    // unless access is granted and the session has input. x and y are
    // logical monitor coordinates; button is a Linux button code (BTN_LEFT
    // ...), keysym an X keysym.
    void MovePointer(double x, double y);
    void PressButton(int button, bool down);
    void PressKey(int keysym, bool down);

private:
    explicit PortalSession(PortalSessionOptions options);
    void Run();
    bool Negotiate();
    void Finish(DesktopAccess access);
    bool MaySend() const;

    PortalSessionOptions options_;
    std::unique_ptr<PortalConnection> connection_;
    LatestFrame frames_;
    std::unique_ptr<PipeWireStream> stream_;

    mutable std::mutex mutex_;
    DesktopAccess access_ = DesktopAccess::Pending;
    std::optional<SharedMonitor> monitor_;
    std::string sessionHandle_;
    bool firstKeySent_ = false;
    std::thread thread_;
};

}  // namespace quibblo::platform::wayland
