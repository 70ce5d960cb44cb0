#include "platform/SignalWatcher.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <utility>

namespace quibblo::platform {

namespace {

// The console calls its control handler on a thread of its own, with no way
// to pass the watcher along: the one watcher of the process is reached
// through these. The semaphore counts the events not yet passed on.
std::atomic<HANDLE> pendingSignals{nullptr};
std::atomic<int> lastSignal{0};

int SignalOfControlEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT: return SIGINT;
        case CTRL_BREAK_EVENT: return SIGBREAK;
        default:
            // The console closed, the user logs off or the system shuts down.
            return SIGTERM;
    }
}

BOOL WINAPI OnControlEvent(DWORD event) {
    const HANDLE pending = pendingSignals.load();
    if (pending == nullptr) {
        return FALSE;
    }
    lastSignal = SignalOfControlEvent(event);
    ReleaseSemaphore(pending, 1, nullptr);
    return TRUE;
}

}  // namespace

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    HANDLE pending = CreateSemaphoreW(nullptr, 0, 1024, nullptr);
    wakeEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (pending == nullptr || wakeEvent_ == nullptr) {
        error_ = "cannot watch for the stop signals: no event objects";
        if (pending != nullptr) {
            CloseHandle(pending);
        }
        return;
    }
    HANDLE none = nullptr;
    if (!pendingSignals.compare_exchange_strong(none, pending)) {
        CloseHandle(pending);
        error_ = "cannot watch for the stop signals: another watcher is watching";
        return;
    }
    if (SetConsoleCtrlHandler(&OnControlEvent, TRUE) == 0) {
        pendingSignals = nullptr;
        CloseHandle(pending);
        error_ = "cannot watch for the stop signals: the console refused the handler";
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

SignalWatcher::~SignalWatcher() {
    if (thread_.joinable()) {
        SetEvent(static_cast<HANDLE>(wakeEvent_));
        thread_.join();
        SetConsoleCtrlHandler(&OnControlEvent, FALSE);
        CloseHandle(pendingSignals.exchange(nullptr));
    }
    if (wakeEvent_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(wakeEvent_));
    }
}

void SignalWatcher::Run() {
    const HANDLE waits[2] = {pendingSignals.load(), static_cast<HANDLE>(wakeEvent_)};
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0) {
            return;
        }
        onSignal_(lastSignal.load());
    }
}

std::string StopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGBREAK: return "SIGBREAK";
        case SIGTERM: return "SIGTERM";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace quibblo::platform
