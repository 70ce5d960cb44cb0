#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace quibblo::testing {

// A program that this process started and ends: SIGTERM when the object
// goes, then SIGKILL if it does not exit within a few seconds. Start it from
// a thread that lives as long as it should (the main thread): the program is
// also sent SIGTERM when that thread ends.
class ChildProcess {
public:
    // Starts argv (looked up in PATH) with extra "NAME=value" entries added to
    // the environment; standard output and error go to /dev/null. Null when
    // the program cannot be started.
    static std::unique_ptr<ChildProcess> Spawn(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& extraEnvironment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running();
    pid_t Pid() const { return pid_; }

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    bool reaped_ = false;
};

// A private Xvfb server on a free display number (:90 and up), optionally
// with openbox managing its windows. The display is ready to accept
// connections (and the window manager to manage windows) when Start returns.
class XServerProcess {
public:
    struct Options {
        std::string screen = "1280x1024x24";
        bool windowManager = false;
        // Off: the server offers no MIT-SHM, like a server on another host.
        bool sharedMemory = true;
        // The screen's dots per inch; 0 leaves Xvfb's own.
        int dpi = 0;
    };

    // Null, with the reason in *error, when no server could be started.
    static std::unique_ptr<XServerProcess> Start(const Options& options, std::string* error);
    ~XServerProcess();

    const std::string& DisplayName() const { return displayName_; }

private:
    XServerProcess() = default;
    std::string displayName_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

}  // namespace quibblo::testing
