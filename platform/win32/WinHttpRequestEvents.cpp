/*
 * Turns WinHTTP's callbacks into a step state that another thread can wait for. Attach gives the
 * request a heap-allocated shared reference as its context; OnStatus finds the events through it,
 * records how each step ended, and deletes it when the handle closes. The waiting side and the
 * callbacks meet in the same few fields under one mutex, and one condition variable announces both
 * the end of a step and the closing.
 */
#include "platform/win32/WinHttpRequestEvents.h"

namespace quibblo::platform::win32 {

namespace {

// The reference that WinHTTP holds through the request's context value.
using EventsReference = std::shared_ptr<WinHttpRequestEvents>;

// Handle events are needed beside the completions: the closing report is what frees the reference
// and releases WaitForClosing.
constexpr DWORD kReportedEvents = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES;

}  // namespace

bool WinHttpRequestEvents::Attach(HINTERNET request, const std::shared_ptr<WinHttpRequestEvents>& events) {
    auto* reference = new EventsReference(events);
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(reference);
    // The context is set before the callback, so that no report can arrive without its events.
    if (!WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context)) {
        delete reference;
        return false;
    }
    if (WinHttpSetStatusCallback(request, &WinHttpRequestEvents::OnStatus, kReportedEvents, 0) ==
        WINHTTP_INVALID_STATUS_CALLBACK) {
        // Without the callback nothing will release the reference: the
        // context is cleared first so that nothing can use it either.
        DWORD_PTR none = 0;
        WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &none, sizeof none);
        delete reference;
        return false;
    }
    return true;
}

void CALLBACK WinHttpRequestEvents::OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info,
                                             DWORD infoLength) {
    auto* reference = reinterpret_cast<EventsReference*>(context);
    if (reference == nullptr) {
        return;
    }
    WinHttpRequestEvents& events = **reference;
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: events.FinishStep(true, 0); break;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
            // Here info points to the number of bytes available, whereas a finished read gives its
            // count in infoLength. Zero means the end of the body in both cases.
            events.FinishStep(true, info != nullptr ? *static_cast<const DWORD*>(info) : 0);
            break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE: events.FinishStep(true, infoLength); break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: events.FinishStep(false, 0); break;
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            // The last report for the handle: WinHTTP's reference goes.
            events.NoteClosing();
            // This may be the last reference and destroy the events, so nothing may touch them
            // after it.
            delete reference;
            break;
        default: break;
    }
}

void WinHttpRequestEvents::BeginStep() {
    std::lock_guard lock(mutex_);
    step_ = Step::Pending;
    count_ = 0;
}

WinHttpRequestEvents::Step WinHttpRequestEvents::WaitForStep(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping too, so a step that ended before this call returns
    // at once, and a stray wake-up does not end the wait early.
    changed_.wait_for(lock, wait, [this] { return step_ != Step::Pending; });
    return step_;
}

DWORD WinHttpRequestEvents::Count() {
    std::lock_guard lock(mutex_);
    return count_;
}

bool WinHttpRequestEvents::WaitForClosing(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [this] { return closing_; });
}

void WinHttpRequestEvents::FinishStep(bool succeeded, DWORD count) {
    {
        std::lock_guard lock(mutex_);
        // Only the first report ends a step. One that comes when no step is pending is dropped, so
        // it cannot change an outcome already given.
        if (step_ != Step::Pending) {
            return;
        }
        step_ = succeeded ? Step::Succeeded : Step::Failed;
        count_ = count;
    }
    // The lock is released first, so that a woken thread does not at once have to wait for it.
    changed_.notify_all();
}

void WinHttpRequestEvents::NoteClosing() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
}

}  // namespace quibblo::platform::win32
