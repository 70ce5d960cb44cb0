#pragma once

#include <functional>
#include <string>
#include <thread>

namespace quibblo::platform {

// Turns SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT into a
// call on an ordinary thread, so that stopping may lock, wake waits and
// print; no signal handler runs at all.
//
// The constructor blocks these signals in the calling thread, and so in every
// thread started after it: construct the watcher before any other thread.
// Each signal that arrives is read from a signalfd by the watcher's own
// thread, which calls onSignal with the signal's number. On Windows the
// console's Ctrl+C, Ctrl+Break and close events arrive the same way, as
// SIGINT, SIGBREAK and SIGTERM; one watcher at a time per process.
class SignalWatcher {
public:
    explicit SignalWatcher(std::function<void(int)> onSignal);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // False, with the reason in error(), when the signals could not be watched.
    bool Watching() const { return thread_.joinable(); }
    const std::string& error() const { return error_; }

private:
    void Run();

    std::function<void(int)> onSignal_;
#if defined(_WIN32)
    void* wakeEvent_ = nullptr;  // an event that ends the thread
#else
    int signalFd_ = -1;
    int wakeFd_ = -1;  // an eventfd that ends the thread
#endif
    std::string error_;
    std::thread thread_;
};

// The signal's short name as the system spells it ("SIGINT", "SIGTERM").
std::string StopSignalName(int signal);

}  // namespace quibblo::platform
