#pragma once

#include <gio/gio.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/wayland/LatestFrame.h"
#include "platform/wayland/PipeWireStream.h"

namespace quibblo::testing {

// The user of a GnomeSession, as a test plays it: sees the monitor and moves
// and clicks the pointer and presses keys, through mutter's own screen-cast
// and remote-desktop interfaces (org.gnome.Mutter.ScreenCast and
// org.gnome.Mutter.RemoteDesktop), which ask no one's consent. It can thus
// answer the portal's consent dialog as a person would.
class SessionUser {
public:
    // Null, with the reason in *error, when mutter did not share its monitor.
    static std::unique_ptr<SessionUser> Start(const std::string& busAddress, const std::string& pipeWireSocket,
                                              std::string* error);
    ~SessionUser();
    SessionUser(const SessionUser&) = delete;
    SessionUser& operator=(const SessionUser&) = delete;

    // The monitor as it is now (a frame newer than any taken before the call).
    std::shared_ptr<const platform::wayland::ScreenFrame> Look(
        std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void Click(platform::Point point);
    void MoveTo(platform::Point point);
    // Presses and releases a key (an X keysym).
    void Tap(int keysym);
    // Writes the monitor as it is now to a PNG file.
    bool Screenshot(const std::string& file);

private:
    SessionUser() = default;
    // A call on mutter's remote-desktop service.
    bool Call(const char* path, const char* interface, const char* method, GVariant* parameters);

    GDBusConnection* bus_ = nullptr;
    std::string remoteSession_;
    std::string streamPath_;
    platform::wayland::LatestFrame frames_;
    std::unique_ptr<platform::wayland::PipeWireStream> stream_;
};

}  // namespace quibblo::testing
