#pragma once

#include <cstdio>
#include <string>

#include "app/controller/AutomationEngine.h"
#include "tools/quibblo-play/PlayOptions.h"

namespace quibblo {
class Board;
}

namespace quibblo::play_tool {

// The engine the worker drives in quibblo-play: each search of the inner
// engine, followed by one flushed line on out for each thing it changed:
//   "status <text>"   the status text, when it differs from the last one
//   "move <k>-<l> <stage>"  a move dragged in the game (play mode)
//   "click"           a loose piece clicked (play mode)
//   "hint <k>-<l> <stage>"  a hint that differs from the last one (show mode)
//
// In show mode the search runs with playFlag lowered again (the worker raises
// it before every search), so the move found is only recorded as the hint and
// no input reaches the game. Runs on the worker thread.
class ReportingEngine final : public AutomationEngine {
public:
    ReportingEngine(Board& board, AutomationEngine& inner, PlayMode mode, std::FILE* out);

    bool FindAndPlayMove() override;
    bool EnsureGameWindow() override;

private:
    void ReportStatus();
    void ReportMove();
    void Print(const std::string& line);

    Board& board_;
    AutomationEngine& inner_;
    const PlayMode mode_;
    std::FILE* const out_;
    std::string lastStatus_;
    std::string lastHint_;
};

}  // namespace quibblo::play_tool
