/*
 * Checks that waiting on the virtual clock moves its time forward without real delay, and that a
 * stop signal or a wait hook can cut in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/StopSignal.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::platform {
namespace {

TEST(VirtualClock, WaitsAdvanceTimeAtOnceAndWrap) {
    // Starts 0x100 ticks before the 32-bit limit: 0xFFFFFF80 + 0x100 wraps to 0x80, and 20 more
    // gives 0x94.
    VirtualClock clock(0xFFFFFF00u);
    clock.Sleep(0x80);
    EXPECT_EQ(clock.TickCount(), 0xFFFFFF80u);
    clock.Sleep(0x100);
    EXPECT_EQ(clock.TickCount(), 0x80u);
    clock.Advance(20);
    EXPECT_EQ(clock.TickCount(), 0x94u);
}

TEST(VirtualClock, StoppableWaitEndsAtOnceWhenStopIsRaised) {
    VirtualClock clock;
    StopSignal stop;
    EXPECT_TRUE(clock.SleepUnlessStopped(265, stop));
    EXPECT_EQ(clock.TickCount(), 265u);

    stop.Raise();
    EXPECT_FALSE(clock.SleepUnlessStopped(1000, stop));
    EXPECT_EQ(clock.TickCount(), 265u) << "a wait that never began takes no time";
}

TEST(VirtualClock, HookSeesEveryWaitAndCanStopTheOneInProgress) {
    VirtualClock clock;
    StopSignal stop;
    std::vector<std::uint32_t> seen;
    // The hook runs after the time has advanced, so it receives the end of each wait.
    clock.SetWaitHook([&](std::uint32_t now) {
        seen.push_back(now);
        if (now >= 300) {
            stop.Raise();
        }
    });
    clock.Sleep(100);
    EXPECT_TRUE(clock.SleepUnlessStopped(100, stop));
    // This wait begins with no stop raised. The hook raises it at 300, so the call returns false
    // although the time has passed.
    EXPECT_FALSE(clock.SleepUnlessStopped(100, stop));
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{100, 200, 300}));
}

}  // namespace
}  // namespace quibblo::platform
