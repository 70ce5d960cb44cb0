#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace quibblo::platform {

// One running program per name, for the user: the first to claim the name
// holds it until it ends, and a later one asks it to come forward instead
// of starting a second time.
//
// On Linux the claim is a Unix socket under $XDG_RUNTIME_DIR (else a
// folder of the user's own under /tmp): the first instance listens on it, a
// later one connects and sends its request; a socket left by a program that
// died is found dead and taken over. On Windows it is a named event in the
// user's session.
class SingleInstance {
public:
    enum class Outcome {
        First,       // this process holds the name now
        OtherAsked,  // another process holds it and was asked to come forward
        Failed,      // neither: see error()
    };

    // Claims the name (letters, digits, '-', '_' and '.'; anything else
    // becomes '_'). As the first, calls comeForward on a thread of its own
    // each time a later instance asks, until destroyed.
    SingleInstance(const std::string& name, std::function<void()> comeForward);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::string& error() const { return error_; }

private:
    void Listen();

    std::function<void()> comeForward_;
    Outcome outcome_ = Outcome::Failed;
    std::string error_;
#if defined(_WIN32)
    void* requestEvent_ = nullptr;
    void* wakeEvent_ = nullptr;
#else
    std::string socketPath_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
#endif
    std::thread listener_;
};

// The name as SingleInstance uses it: letters, digits, '-', '_' and '.'
// kept, anything else '_'.
std::string SingleInstanceSafeName(const std::string& name);

// The name of the desktop this process shows its windows on, for
// SingleInstance: the Wayland or X display it talks to, "desktop" when
// neither is named (Windows: the session itself).
std::string DesktopInstanceName();

}  // namespace quibblo::platform
