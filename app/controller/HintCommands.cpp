/*
 * Runs the hint searches on the calling thread, setting playFlag beforehand so that the engine
 * either plays the move or only records it. After a played move PlayHint arms the retry timer,
 * whose handler looks for the next hint. ShowHint and the poll search without playing, and
 * showHint decides whether the result is to be seen.
 */
#include "app/controller/HintCommands.h"

#include <algorithm>

#include "app/controller/AutomationEngine.h"
#include "app/controller/ControllerView.h"
#include "app/controller/ViewRefresh.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "shell/ProgramOptions.h"

namespace quibblo {

HintCommands::HintCommands(Board& board, MoveExecutor& executor, AutomationEngine& engine, ControllerView& view,
                           const ProgramOptions& options)
    : board_(board), executor_(executor), engine_(engine), view_(view), options_(options) {}

// A negative bonusPause counts as 0; a pause of 1000 with a delay of 300 gives 1300 ms.
std::uint32_t HintCommands::AfterBonusPause(std::uint32_t milliseconds) const {
    return static_cast<std::uint32_t>(std::max(board_.bonusPause.load(), 0)) + milliseconds;
}

void HintCommands::StartPolling() { view_.ArmTimer(TimerId::TIMER_HINT_POLL, kPollPeriodMs); }

void HintCommands::ShowHint() {
    board_.showHint = true;
    board_.playFlag = false;
    if (engine_.FindAndPlayMove()) {
        RefreshView(view_, board_);
    } else {
        ShowStatus(view_, board_);
    }
    if (!options_.AlwaysHint) {
        view_.EndTimer(TimerId::TIMER_HINT_HIDE);
        view_.ArmTimer(TimerId::TIMER_HINT_HIDE, AfterBonusPause(kHideDelayMs));
    }
}

void HintCommands::OnHintHideTimer() {
    board_.showHint = false;
    RefreshView(view_, board_);
    view_.EndTimer(TimerId::TIMER_HINT_HIDE);
}

void HintCommands::PlayHint() {
    if (!board_.boardValid) {
        executor_.placement.gameWindow = platform::kNoWindow;
    }
    // Each Play Hint gets a fresh count of retries; the retry handler itself never resets it.
    hintRetries_ = 0;
    board_.playFlag = true;
    for (int attempt = 0; attempt < kPlayAttempts; ++attempt) {
        if (engine_.FindAndPlayMove()) {
            board_.ResetHints();
            RefreshView(view_, board_);
            view_.ArmTimer(TimerId::TIMER_HINT_RETRY, AfterBonusPause(kRetryDelayMs));
            return;
        }
        ShowStatus(view_, board_);
        executor_.clock.Sleep(kPlayRetryPauseMs);
    }
}

void HintCommands::OnHintRetryTimer() {
    // Ended first so that one arming gives one search; a failed search arms it again below.
    view_.EndTimer(TimerId::TIMER_HINT_RETRY);
    ShowStatus(view_, board_);
    if (!options_.AlwaysHint || (board_.gameOverSeen && board_.autoPlay)) {
        return;
    }
    board_.showHint = true;
    board_.playFlag = false;
    if (engine_.FindAndPlayMove()) {
        RefreshView(view_, board_);
        return;
    }
    // Failures 1 to 10 arm the timer again and the eleventh does not, so one Play Hint leads to at
    // most 11 searches here.
    if (++hintRetries_ <= kMaxRetryRearms) {
        view_.ArmTimer(TimerId::TIMER_HINT_RETRY, kRetryDelayMs);
    }
    ShowStatus(view_, board_);
}

void HintCommands::OnHintPollTimer() {
    // The worker does the searching during automatic play; a search here would compete with it for
    // playFlag.
    if (board_.autoPlay) {
        RefreshView(view_, board_);
        return;
    }
    if (!engine_.EnsureGameWindow()) {
        ShowStatus(view_, board_);
        return;
    }
    // Read before the search, which may replace both hints. Comparing afterwards keeps an
    // unchanged hint that was already hidden from being shown again.
    const auto target = board_.targetHint.load();
    const auto source = board_.sourceHint.load();
    board_.playFlag = false;
    const bool found = engine_.FindAndPlayMove();
    if (found && options_.AlwaysHint && (board_.targetHint.load() != target || board_.sourceHint.load() != source)) {
        board_.showHint = true;
    }
    RefreshView(view_, board_);
}

}  // namespace quibblo
