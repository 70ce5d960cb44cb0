#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform_x11/XServerProcess.h"
#include "support/TemporaryFolder.h"

namespace quibblo::testing {

// A headless GNOME session of its own: a D-Bus session bus, PipeWire with
// WirePlumber, mutter as a headless Wayland compositor with one virtual
// 1280x1024 monitor, and the desktop portal with its GNOME backend. Its
// runtime folder, bus, Wayland display name and data folders are its own,
// so it disturbs no other session or test. Everything ends with the object.
class GnomeSession {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    // Null, with the reason in *error, when the session could not be started.
    static std::unique_ptr<GnomeSession> Start(std::string* error);
    ~GnomeSession();
    GnomeSession(const GnomeSession&) = delete;
    GnomeSession& operator=(const GnomeSession&) = delete;

    // "NAME=value" entries that put a program into this session (and out
    // of any X server).
    const std::vector<std::string>& Environment() const { return environment_; }
    const std::string& BusAddress() const { return busAddress_; }
    // PipeWire's socket in the session.
    std::string PipeWireSocket() const;
    // Pauses (SIGSTOP) or resumes (SIGCONT) the PipeWire daemon, as a
    // daemon that hangs would be.
    void PausePipeWire(bool paused);
    // Ends the portal's GNOME backend, whose screen sharing the compositor
    // then ends.
    void EndPortalBackend();
    // Starts the portal and its backend anew (the portal keeps no way to a
    // backend that went); false when they did not come up.
    bool RestartPortal();
    // From the first process started until the portal answered.
    std::chrono::milliseconds StartUpTime() const { return startUp_; }

private:
    GnomeSession() = default;

    TemporaryFolder folder_;
    std::string busAddress_;
    std::vector<std::string> environment_;
    std::chrono::milliseconds startUp_{0};
    // Ended in reverse order: the portal first, the bus last.
    std::vector<std::unique_ptr<ChildProcess>> processes_;
    pid_t pipeWire_ = 0;
    ChildProcess* portalBackend_ = nullptr;
    ChildProcess* portal_ = nullptr;
    // Starts the portal's backend and the portal; false unless both answer.
    bool StartPortal(std::chrono::steady_clock::time_point deadline);
};

}  // namespace quibblo::testing
