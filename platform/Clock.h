#pragma once

#include <cstdint>

namespace quibblo::platform {

class StopSignal;

// Time as the engine sees it: a millisecond tick that wraps like a 32-bit
// counter, and waits. Tests use a virtual clock whose waits return at once.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::uint32_t TickCount() const = 0;
    // A wait that nothing interrupts.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // A wait that ends early when stop is raised; true when the whole time
    // passed, false when stop was raised before or during the wait.
    virtual bool SleepUnlessStopped(std::uint32_t milliseconds, const StopSignal& stop) = 0;
};

// The real clock: monotonic time since an arbitrary start.
class SystemClock final : public Clock {
public:
    std::uint32_t TickCount() const override;
    void Sleep(std::uint32_t milliseconds) override;
    bool SleepUnlessStopped(std::uint32_t milliseconds, const StopSignal& stop) override;
};

}  // namespace quibblo::platform
