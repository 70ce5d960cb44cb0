/*
 * Keeps a tick count that moves only when told to; a wait adds its length to the count and then
 * reports the new tick to the hook.
 */
#include "platform/fake/VirtualClock.h"

#include <utility>

#include "platform/StopSignal.h"

namespace quibblo::platform {

std::uint32_t VirtualClock::TickCount() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::Sleep(std::uint32_t milliseconds) { AdvanceAndNotify(milliseconds); }

bool VirtualClock::SleepUnlessStopped(std::uint32_t milliseconds, const StopSignal& stop) {
    if (stop.IsRaised()) {
        return false;
    }
    AdvanceAndNotify(milliseconds);
    return !stop.IsRaised();
}

void VirtualClock::Advance(std::uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    now_ += milliseconds;  // wraps like the real 32-bit tick
}

void VirtualClock::SetWaitHook(WaitHook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

void VirtualClock::AdvanceAndNotify(std::uint32_t milliseconds) {
    // Both values are copied out under the lock and the hook runs after its release, so a hook may
    // call TickCount() or Advance() without deadlocking on the non-recursive mutex.
    WaitHook hook;
    std::uint32_t now = 0;
    {
        std::lock_guard lock(mutex_);
        now_ += milliseconds;
        now = now_;
        hook = hook_;
    }
    if (hook) {
        hook(now);
    }
}

}  // namespace quibblo::platform
