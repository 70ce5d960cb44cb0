#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quibblo::platform {

// A flag that one thread raises to cut short another thread's waits.
// Raising it wakes every wait in progress; it stays raised until cleared.
class StopSignal {
public:
    void Raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        raised_ = false;
    }

    bool IsRaised() const {
        std::lock_guard lock(mutex_);
        return raised_;
    }

    // Waits up to the given time; true when the signal is raised.
    bool WaitFor(std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return raised_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool raised_ = false;
};

}  // namespace quibblo::platform
