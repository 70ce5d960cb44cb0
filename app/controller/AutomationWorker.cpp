#include "app/controller/AutomationWorker.h"

#include <cstdint>

#include "app/controller/AutomationEngine.h"
#include "engine/Board.h"
#include "platform/ThreadPriority.h"

namespace quibblo {

namespace {

// A cycle never waits less than this after a search, so that the game and
// the user get a moment between moves.
constexpr std::int64_t kShortestWait = 200;
constexpr std::int64_t kWaitTooShort = 80;

}  // namespace

AutomationWorker::AutomationWorker(Board& board, platform::Clock& clock, AutomationEngine& engine,
                                   WorkerPriority priority)
    : board_(board), clock_(clock), engine_(engine), priority_(priority) {}

AutomationWorker::~AutomationWorker() { StopWorker(); }

void AutomationWorker::StartWorker() {
    if (thread_.joinable()) {
        return;
    }
    board_.stopRequest.Clear();
    thread_ = std::thread([this] { Run(); });
}

void AutomationWorker::StopWorker() {
    if (!thread_.joinable()) {
        return;
    }
    board_.stopRequest.Raise();
    thread_.join();
    board_.stopRequest.Clear();
}

void AutomationWorker::Run() {
    // The game's browser and the user interface go first. Playing on at the
    // normal priority is better than not playing, so a refusal is ignored.
    if (priority_ == WorkerPriority::Lowest) {
        platform::LowerCurrentThreadPriority();
    }
    auto& clock = clock_;
    const auto& stop = board_.stopRequest;
    while (!stop.IsRaised()) {
        const std::uint32_t cycleStart = clock.TickCount();
        const std::int64_t period = board_.cyclePeriod;

        board_.playFlag = true;
        engine_.FindAndPlayMove();
        const std::int32_t pause = board_.bonusPause;
        if (pause > 0) {
            clock.SleepUnlessStopped(static_cast<std::uint32_t>(pause), stop);
        }
        board_.cycleCount.fetch_add(1);
        if (stop.IsRaised()) {
            return;
        }

        const std::uint32_t used = clock.TickCount() - cycleStart;
        std::int64_t wait = period - static_cast<std::int64_t>(used);
        if (wait <= kWaitTooShort) {
            wait = kShortestWait;
        }
        if (!clock.SleepUnlessStopped(static_cast<std::uint32_t>(wait), stop)) {
            return;
        }
    }
}

}  // namespace quibblo
