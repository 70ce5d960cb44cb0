#include "app/controller/AutomationCycle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/controller/ControllerView.h"
#include "app/controller/PlayTime.h"
#include "app/controller/ViewRefresh.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "engine/PlayMemory.h"
#include "engine/StatusTexts.h"
#include "shell/ProgramOptions.h"

namespace quibblo {

namespace {

// Times within half a second of the limit count as having reached it.
constexpr std::uint32_t kLimitTolerance = 500;
// The shortest cycle period the options may ask for, in milliseconds.
constexpr int kShortestCyclePeriod = 200;

}  // namespace

AutomationCycle::AutomationCycle(Board& board, MoveExecutor& executor, AutomationEngine& engine, ControllerView& view,
                                 const ProgramOptions& options, WorkerPriority priority)
    : board_(board),
      executor_(executor),
      view_(view),
      options_(options),
      worker_(board, executor.clock, engine, priority) {}

void AutomationCycle::ToggleAutomation() {
    if (running_) {
        Stop(StopReason::Requested);
    } else {
        Start();
    }
}

void AutomationCycle::StopAutomation() {
    if (running_) {
        Stop(StopReason::Requested);
    }
}

// The state changes first, the timers' first ticks last, so that a stop
// condition those ticks find runs an ordinary stop.
void AutomationCycle::Start() {
    view_.EnableButton(ButtonId::ShowHint, false);
    view_.EnableButton(ButtonId::PlayHint, false);
    // A follow-up hint search would race the worker for playFlag.
    view_.EndTimer(TimerId::TIMER_HINT_RETRY);
    startTick_ = executor_.clock.TickCount();
    board_.autoPlay = true;
    board_.cyclePeriod = std::max(options_.PlaySpeed, kShortestCyclePeriod);
    // Searches counted after the previous stop belong to that run.
    board_.cycleCount = 0;
    board_.noMovePlayedYet = true;
    board_.stuck = false;
    view_.ArmTimer(TimerId::TIMER_CYCLE, kCyclePeriodMs);
    view_.ArmTimer(TimerId::TIMER_CLOCK, kClockPeriodMs);
    worker_.StartWorker();
    view_.SetButtonText(ButtonId::Start, "Stop");
    running_ = true;
    view_.SetStartButtonLook(true);

    OnClockTimer();
    if (running_) {
        OnCycleTimer();
    }
}

void AutomationCycle::Stop(StopReason reason) {
    stopReason_ = reason;
    view_.EndTimer(TimerId::TIMER_CYCLE);
    view_.EndTimer(TimerId::TIMER_CLOCK);
    view_.EndTimer(TimerId::TIMER_HINT_RETRY);
    board_.autoPlay = false;
    view_.SetButtonText(ButtonId::Start, "Start");
    view_.SetStatusText(StatusSlot::ElapsedTime, "", true);
    view_.EnableButton(ButtonId::ShowHint, true);
    view_.EnableButton(ButtonId::PlayHint, true);
    worker_.StopWorker();
    running_ = false;
    view_.SetStartButtonLook(false);
}

void AutomationCycle::OnCycleTimer() {
    if (!running_) {
        return;
    }
    // Checked before any search completes: one waiting for the user's
    // answer never does.
    const platform::DesktopAccess access = executor_.desktop.Access();
    if (DesktopAccessLost(access)) {
        Stop(StopReason::ScreenSharing);
        view_.SetStatusText(StatusSlot::StatusLine, std::string(*DesktopAccessStatus(access)), true);
        return;
    }
    if (board_.cycleCount.exchange(0) <= 0) {
        return;
    }
    RefreshView(view_, board_);
    if (board_.stuck.exchange(false)) {
        // No move was left and no new game could be started (or "New game
        // if stuck" is off): automatic play stops rather than drag in vain.
        Stop(StopReason::Stuck);
        view_.SetStatusText(StatusSlot::StatusLine, std::string(kStuckStatus), true);
        view_.PlayAlertSound();
        return;
    }
    if (board_.scoreScreenShown && !board_.alwaysPlayAgain) {
        Stop(StopReason::ScoreScreen);
        return;
    }
    const auto window = executor_.desktop.Window(executor_.placement.lastGameWindow);
    const bool gameShowing = window && window->visible && !window->minimised;
    if (!gameShowing || HeldToStop()) {
        Stop(gameShowing ? StopReason::ButtonHeld : StopReason::GameWindowGone);
        board_.gameOverSeen = false;
    }
}

bool AutomationCycle::HeldToStop() {
    const std::uint32_t now = executor_.clock.TickCount();
    if (!holdClockStarted_) {
        holdClock_ = now;
        holdClockStarted_ = true;
    }
    if (!executor_.input.IsButtonHeld(false)) {
        holdClock_ = now;
        return false;
    }
    const auto cursor = executor_.desktop.CursorPosition();
    const double dx = static_cast<double>(cursor.x) - holdAnchor_.x;
    const double dy = static_cast<double>(cursor.y) - holdAnchor_.y;
    if (std::sqrt(dx * dx + dy * dy) > kHoldRadius) {
        holdAnchor_ = cursor;
        holdClock_ = now;
    }
    return now - holdClock_ >= kHoldToStopMs;
}

void AutomationCycle::OnClockTimer() {
    if (!running_) {
        return;
    }
    const std::uint32_t elapsed = executor_.clock.TickCount() - startTick_;
    view_.SetStatusText(StatusSlot::ElapsedTime, FormatElapsed(elapsed), true);
    const auto limit = limitOverride_ ? limitOverride_ : PlayTimeLimit(options_.PlayTime);
    if (limit && elapsed + kLimitTolerance >= *limit) {
        Stop(StopReason::PlayTimeLimit);
    }
}

}  // namespace quibblo
