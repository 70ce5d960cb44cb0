#pragma once

#include <cstdint>

namespace quibblo {

class AutomationEngine;
class Board;
class MoveExecutor;
class ControllerView;
struct ProgramOptions;

// Hints while automatic play is off, all on the user-interface thread: Show
// Hint shows the best move in the mirror view (hidden again after a while
// unless AlwaysHint is on), Play Hint plays one move and then looks for the
// next hint, and every two seconds the poll re-reads the game and, with
// AlwaysHint on, shows a newly found best move.
class HintCommands {
public:
    static constexpr int kPlayAttempts = 3;
    static constexpr std::uint32_t kPlayRetryPauseMs = 200;
    static constexpr std::uint32_t kRetryDelayMs = 300;
    static constexpr int kMaxRetryRearms = 10;
    static constexpr std::uint32_t kHideDelayMs = 1500;
    static constexpr std::uint32_t kPollPeriodMs = 2000;

    HintCommands(Board& board, MoveExecutor& executor, AutomationEngine& engine, ControllerView& view,
                 const ProgramOptions& options);

    // Arms TIMER_HINT_POLL, when the main window opens; ending the poll as
    // the window closes is the window's business.
    void StartPolling();

    void ShowHint();
    void PlayHint();
    void OnHintRetryTimer();
    void OnHintHideTimer();
    void OnHintPollTimer();

private:
    std::uint32_t AfterBonusPause(std::uint32_t milliseconds) const;

    Board& board_;
    MoveExecutor& executor_;
    AutomationEngine& engine_;
    ControllerView& view_;
    const ProgramOptions& options_;
    int hintRetries_ = 0;
};

}  // namespace quibblo
