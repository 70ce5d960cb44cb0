#pragma once

#include <windows.h>
#include <winhttp.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

namespace quibblo::platform::win32 {

// What WinHTTP reports about one request in its asynchronous mode, shared
// between the thread that starts each step and WinHTTP's own threads that
// report its end. A step is begun before the call that starts it, because
// its completion may be reported before that call returns.
class WinHttpRequestEvents {
public:
    enum class Step { Pending, Succeeded, Failed };
    static constexpr std::size_t kBufferSize = 8192;

    // Attaches the events to an open request: from here on WinHTTP reports
    // the request's completions here, and keeps the events alive until the
    // request's handle reports that it is closing, so that a late report
    // or a read still under way never reaches freed memory. False when the
    // request would not take them.
    static bool Attach(HINTERNET request, const std::shared_ptr<WinHttpRequestEvents>& events);

    void BeginStep();
    // The step's outcome once it has ended, or Pending after `wait`.
    Step WaitForStep(std::chrono::milliseconds wait);
    // The bytes available or read by the last step that counts them.
    DWORD Count();
    // True once the request's handle has been closed and reported so.
    bool WaitForClosing(std::chrono::milliseconds wait);

    // The read buffer; it belongs to the events because a read may still be
    // writing to it after the reader has given up.
    char* Buffer() { return buffer_.data(); }

private:
    static void CALLBACK OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info, DWORD infoLength);
    void FinishStep(bool succeeded, DWORD count);
    void NoteClosing();

    std::mutex mutex_;
    std::condition_variable changed_;
    Step step_ = Step::Succeeded;
    DWORD count_ = 0;
    bool closing_ = false;
    std::array<char, kBufferSize> buffer_{};
};

}  // namespace quibblo::platform::win32
