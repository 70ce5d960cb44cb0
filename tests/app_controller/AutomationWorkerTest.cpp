/*
 * Runs the real worker thread against a virtual clock and a scripted engine, to check its cycle:
 * search, wait out any bonus pause, then wait for the rest of the cycle period. It also checks
 * that a stop ends the worker in a wait or in a search, and that it can be started again
 * afterwards. The clock's wait hook records the waits and raises the stop, so no test sleeps in
 * real time.
 */
#include "app/controller/AutomationWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app_controller/ControllerFixture.h"

namespace quibblo {
namespace {

using ::testing::ElementsAre;

// One scripted search: how long it takes on the virtual clock and the pause it asks for
// afterwards.
struct SearchStep {
    std::uint32_t searchMs;
    std::int32_t bonusPauseMs;
};

class AutomationWorkerTest : public testing::ControllerFixture {
protected:
    // Runs the worker on the virtual clock through the searches given, then
    // stops it at the first wait after the last one; returns every wait of
    // the worker, pauses included, in order.
    std::vector<std::uint32_t> RunCycles(const std::vector<SearchStep>& steps) {
        std::vector<std::uint32_t> waits;
        std::atomic<bool> finished{false};
        std::uint32_t lastTick = clock.TickCount();
        clock.SetWaitHook([&](std::uint32_t now) {
            waits.push_back(now - lastTick);
            lastTick = now;
            // Waiting for bonusPause to be 0 lets the pause after the last search run its course
            // before the stop is raised.
            if (engine.searches >= static_cast<int>(steps.size()) && board.bonusPause == 0) {
                board.stopRequest.Raise();
                finished = true;
            }
        });
        engine.search = [&](Board& searched) {
            // The engine has already counted the search under way, so the first one sees 1 and
            // takes step 0.
            const auto& step = steps[static_cast<std::size_t>(engine.searches - 1)];
            EXPECT_TRUE(searched.playFlag);
            clock.Advance(step.searchMs);
            // Moving lastTick along with the clock keeps the search time out of the next recorded
            // wait.
            lastTick += step.searchMs;
            searched.bonusPause = step.bonusPauseMs;
            return true;
        };
        worker.StartWorker();
        while (!finished) {
            std::this_thread::yield();
        }
        worker.StopWorker();
        // The hook refers to locals of this function, so it has to be removed before they go out
        // of scope.
        clock.SetWaitHook({});
        return waits;
    }

    AutomationWorker worker{board, clock, engine};
};

TEST_F(AutomationWorkerTest, WaitsOutTheRestOfTheCyclePeriodAtLeast200Ms) {
    board.cyclePeriod = 800;
    // The pause counts towards the period: 800 - 100 - 400 leaves the 300 of the first cycle.
    const auto waits = RunCycles({{100, 400}, {250, 500}, {900, 0}, {100, 0}, {720, 0}});
    // pause 400 then 300; pause 500 then 200 (50 left); 200 (over time);
    // 700; 200 (80 left).
    EXPECT_THAT(waits, ElementsAre(400u, 300u, 500u, 200u, 200u, 700u, 200u));
    EXPECT_EQ(board.cycleCount, 5);
}

TEST_F(AutomationWorkerTest, StopDuringTheCycleWaitEndsTheWorker) {
    board.cyclePeriod = 800;
    RunCycles({{100, 0}});
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(board.stopRequest.IsRaised());
    EXPECT_EQ(engine.searches, 1);
}

TEST_F(AutomationWorkerTest, StopEndsASlowSearchAndAFreshWorkerRunsAfter) {
    std::atomic<bool> searching{false};
    engine.search = [&searching](Board& searched) {
        searching = true;
        return testing::SearchUntilStopped(searched);
    };
    worker.StartWorker();
    while (!searching) {
        std::this_thread::yield();
    }
    worker.StopWorker();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(engine.searches, 1);
    // A search cut short by the stop is counted like a finished one.
    EXPECT_EQ(board.cycleCount, 1);
    // A successful try_lock shows that the worker did not keep the board locked when it ended.
    ASSERT_TRUE(board.boardLock.try_lock());
    board.boardLock.unlock();

    // Reset before the restart, or the loop below would pass on the first worker's search.
    searching = false;
    worker.StartWorker();
    while (!searching) {
        std::this_thread::yield();
    }
    EXPECT_EQ(engine.searches, 2);
    worker.StopWorker();
}

TEST_F(AutomationWorkerTest, StartingTwiceKeepsOneWorker) {
    engine.search = testing::SearchUntilStopped;
    worker.StartWorker();
    while (engine.searches == 0) {
        std::this_thread::yield();
    }
    // The second start finds a worker running and changes nothing: one stop ends it all, with one
    // search made and counted.
    worker.StartWorker();
    worker.StopWorker();
    EXPECT_EQ(engine.searches, 1);
    EXPECT_EQ(board.cycleCount, 1);
}

}  // namespace
}  // namespace quibblo
