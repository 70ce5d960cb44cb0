#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/Clock.h"

namespace quibblo::platform {

// A clock for tests: time stands still until something waits, and every wait
// returns at once after advancing the time by its full length. Safe to use
// from several threads.
class VirtualClock final : public Clock {
public:
    // Called after a wait advanced the time, with the new tick count.
    using WaitHook = std::function<void(std::uint32_t now)>;

    explicit VirtualClock(std::uint32_t startTick = 0) : now_(startTick) {}

    std::uint32_t TickCount() const override;
    void Sleep(std::uint32_t milliseconds) override;
    // Returns false at once, without advancing, when stop is already raised;
    // otherwise advances and returns false only when the wait hook raised it.
    bool SleepUnlessStopped(std::uint32_t milliseconds, const StopSignal& stop) override;

    // Moves time forward without a wait (the hook is not called).
    void Advance(std::uint32_t milliseconds);
    // Lets a test act at a moment of virtual time, e.g. raise a stop signal
    // or let a simulated game run. The hook must not wait on this clock.
    void SetWaitHook(WaitHook hook);

private:
    void AdvanceAndNotify(std::uint32_t milliseconds);

    mutable std::mutex mutex_;
    std::uint32_t now_;
    WaitHook hook_;
};

}  // namespace quibblo::platform
