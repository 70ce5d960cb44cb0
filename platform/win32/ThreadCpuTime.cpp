/*
 * Adds the time the calling thread has spent in the kernel and in its own code; waiting does not
 * count, and a failed query gives zero.
 */
#include "platform/ThreadCpuTime.h"

#include <windows.h>

#include <cstdint>

namespace quibblo::platform {

namespace {

std::uint64_t HundredNanoseconds(const FILETIME& time) {
    // The high half counts units of 2^32, each unit being 100 ns.
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::chrono::nanoseconds CurrentThreadCpuTime() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user) == 0) {
        return std::chrono::nanoseconds{0};
    }
    return std::chrono::nanoseconds{(HundredNanoseconds(kernel) + HundredNanoseconds(user)) * 100};
}

}  // namespace quibblo::platform
