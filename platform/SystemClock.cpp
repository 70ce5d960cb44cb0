/*
 * Provides the time from the steady clock, plus a plain sleep and one that a StopSignal can cut
 * short.
 */
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/StopSignal.h"

namespace quibblo::platform {

std::uint32_t SystemClock::TickCount() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps to 0 about every 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemClock::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool SystemClock::SleepUnlessStopped(std::uint32_t milliseconds, const StopSignal& stop) {
    return !stop.WaitFor(std::chrono::milliseconds(milliseconds));
}

}  // namespace quibblo::platform
