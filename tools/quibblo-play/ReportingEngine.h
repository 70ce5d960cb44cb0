#pragma once

#include <string>

#include "app/controller/AutomationEngine.h"
#include "tools/quibblo-play/ConsoleOutput.h"

namespace quibblo {
class Board;
}

namespace quibblo::play_tool {

// The engine the controller drives in quibblo-play: each search of the inner
// engine, followed by one line for the move it found:
//   "move <k>-<l> <stage>"  a move dragged in the game (playFlag set)
//   "click"                 a loose piece clicked (playFlag set)
//   "hint <k>-<l> <stage>"  a hint that differs from the last one (playFlag clear)
// Runs on whichever thread searches: the worker in automatic play, the
// program's own thread for hints.
class ReportingEngine final : public AutomationEngine {
public:
    ReportingEngine(Board& board, AutomationEngine& inner, ConsoleOutput& out)
        : board_(board), inner_(inner), out_(out) {}

    bool FindAndPlayMove() override;
    bool EnsureGameWindow() override { return inner_.EnsureGameWindow(); }

private:
    void ReportMove(bool played);

    Board& board_;
    AutomationEngine& inner_;
    ConsoleOutput& out_;
    std::string lastHint_;
};

}  // namespace quibblo::play_tool
