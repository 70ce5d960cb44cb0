#pragma once

#include <cstdint>
#include <optional>

#include "app/controller/AutomationWorker.h"
#include "platform/Geometry.h"

namespace quibblo {

class AutomationEngine;
class Board;
class MoveExecutor;
class ControllerView;
struct ProgramOptions;

// Automatic play: the Start/Stop button, the worker, and the two timers that
// supervise it. TIMER_CYCLE, after each completed search, refreshes the view
// and stops automatic play when the score screen shows and the user does not
// want another game, when the game window is gone, hidden or minimised, or
// when the user holds the primary mouse button for 3 seconds within 15
// pixels, and when the search is stuck: no move left that the game has not
// refused and no new game started in its place (the status says so and the
// view sounds its alert), and when the user refused or ended the sharing of
// the screen (on a desktop that asks). TIMER_CLOCK shows the elapsed play time and stops
// at the play-time limit. Runs on the user-interface thread.
class AutomationCycle {
public:
    // Why automatic play last stopped.
    enum class StopReason {
        None,            // it has not stopped yet
        Requested,       // the Stop button, or the program closing
        PlayTimeLimit,   // the play-time limit was reached
        ScoreScreen,     // a game ended and the user wants no other
        GameWindowGone,  // the game window closed, was hidden or minimised
        ButtonHeld,      // the user held the primary button for 3 seconds
        Stuck,           // no move was left that the game had not refused, and no new game began
        ScreenSharing,   // the user refused or ended the sharing of the screen
    };

    static constexpr std::uint32_t kCyclePeriodMs = 200;
    static constexpr std::uint32_t kClockPeriodMs = 1000;
    static constexpr std::uint32_t kHoldToStopMs = 3000;
    static constexpr double kHoldRadius = 15.0;

    AutomationCycle(Board& board, MoveExecutor& executor, AutomationEngine& engine, ControllerView& view,
                    const ProgramOptions& options, WorkerPriority priority = WorkerPriority::Lowest);

    // Starts automatic play when it is off, stops it when it is on.
    void ToggleAutomation();
    // Stops automatic play if it runs; for closing the window.
    void StopAutomation();
    bool Running() const { return running_; }
    StopReason LastStopReason() const { return stopReason_; }
    // Replaces the limit of the PlayTime option by one of any length.
    void OverridePlayTimeLimit(std::uint32_t milliseconds) { limitOverride_ = milliseconds; }

    void OnCycleTimer();
    void OnClockTimer();

private:
    void Start();
    void Stop(StopReason reason);
    // Whether the user has held the primary button long enough to stop.
    bool HeldToStop();

    Board& board_;
    MoveExecutor& executor_;
    ControllerView& view_;
    const ProgramOptions& options_;
    AutomationWorker worker_;
    bool running_ = false;
    StopReason stopReason_ = StopReason::None;
    std::optional<std::uint32_t> limitOverride_;
    std::uint32_t startTick_ = 0;
    platform::Point holdAnchor_{};
    std::uint32_t holdClock_ = 0;
    bool holdClockStarted_ = false;
};

}  // namespace quibblo
