#include "platform/ThreadCpuTime.h"

#include <time.h>

namespace quibblo::platform {

std::chrono::nanoseconds CurrentThreadCpuTime() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) {
        return std::chrono::nanoseconds{0};
    }
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

}  // namespace quibblo::platform
