#include "platform/SingleInstance.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace quibblo::platform {
namespace {

std::wstring EventName(const std::string& name) {
    // "Local\\": the user's own session.
    return L"Local\\quibblo-" + win32::WideFromUtf8(SingleInstanceSafeName(name)) + L"-come-forward";
}

}  // namespace

SingleInstance::SingleInstance(const std::string& name, std::function<void()> comeForward)
    : comeForward_(std::move(comeForward)) {
    const std::wstring eventName = EventName(name);
    requestEvent_ = CreateEventW(nullptr, FALSE, FALSE, eventName.c_str());
    if (requestEvent_ == nullptr) {
        error_ = "cannot make the event " + win32::Utf8FromWide(eventName);
        return;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // The first instance may bring its window to the front: a program in
        // the background may not take the foreground unless the one that
        // has it allows it.
        AllowSetForegroundWindow(ASFW_ANY);
        SetEvent(requestEvent_);
        outcome_ = Outcome::OtherAsked;
        return;
    }
    wakeEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wakeEvent_ == nullptr) {
        error_ = "cannot make an event";
        return;
    }
    outcome_ = Outcome::First;
    listener_ = std::thread([this] { Listen(); });
}

SingleInstance::~SingleInstance() {
    if (listener_.joinable()) {
        SetEvent(wakeEvent_);
        listener_.join();
    }
    for (void* handle : {requestEvent_, wakeEvent_}) {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
}

void SingleInstance::Listen() {
    const HANDLE waits[2] = {requestEvent_, wakeEvent_};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
        comeForward_();
    }
}

std::string DesktopInstanceName() { return "desktop"; }

}  // namespace quibblo::platform
