/*
 * Blocks the stop signals and has one thread wait in poll on two descriptors: a signalfd that
 * delivers the signals as data, and an eventfd that the destructor writes to. The thread starts
 * last, once both descriptors exist, so a joinable thread means that watching was set up.
 */
#include "platform/SignalWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace quibblo::platform {

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGQUIT);
    // A blocked signal stays pending instead of taking its default action, which lets the signalfd
    // read it. The call returns its error number rather than setting errno.
    if (const int failure = pthread_sigmask(SIG_BLOCK, &signals, nullptr); failure != 0) {
        error_ = std::string("cannot block the stop signals: ") + std::strerror(failure);
        return;
    }
    signalFd_ = signalfd(-1, &signals, SFD_CLOEXEC);
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    if (signalFd_ < 0 || wakeFd_ < 0) {
        error_ = std::string("cannot watch for the stop signals: ") + std::strerror(errno);
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

SignalWatcher::~SignalWatcher() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // Only fails when the counter would overflow, which one write cannot do.
        static_cast<void>(write(wakeFd_, &one, sizeof one));
        // Joined before the descriptors are closed, as the thread still polls them.
        thread_.join();
    }
    if (signalFd_ >= 0) {
        close(signalFd_);
    }
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void SignalWatcher::Run() {
    for (;;) {
        pollfd entries[2] = {{signalFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(entries, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The wake-up is checked first, so a signal pending at destruction is not passed on.
        if (entries[1].revents != 0) {
            return;
        }
        signalfd_siginfo info{};
        if ((entries[0].revents & POLLIN) != 0 && read(signalFd_, &info, sizeof info) == sizeof info) {
            // Runs on the watcher's thread: a callback that does not return keeps the destructor
            // waiting in join.
            onSignal_(static_cast<int>(info.ssi_signo));
        }
    }
}

std::string StopSignalName(int signal) {
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

}  // namespace quibblo::platform
