/*
 * Lets several threads wait on one virtual clock and checks that no tick is lost: with 4 threads,
 * 500 rounds and 1 + 2 ticks a round, the clock must read 6000.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/StopSignal.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::platform {
namespace {

TEST(VirtualClockThreaded, ConcurrentWaitsAllCount) {
    VirtualClock clock;
    // Never raised, so each stoppable wait adds its full 2 ticks.
    StopSignal stop;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                clock.Sleep(1);
                clock.SleepUnlessStopped(2, stop);
                (void)clock.TickCount();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(clock.TickCount(), 4u * 500u * 3u);
}

}  // namespace
}  // namespace quibblo::platform
