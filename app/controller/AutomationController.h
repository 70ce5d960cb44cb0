#pragma once

#include "app/controller/AutomationCycle.h"
#include "app/controller/ControllerView.h"
#include "app/controller/HintCommands.h"

namespace quibblo {

// Everything the main window's buttons and timers start: automatic play and
// the hint commands, with the timer dispatch between them. Destroying it
// ends a running worker; it must go before the Board does.
class AutomationController {
public:
    AutomationController(Board& board, MoveExecutor& executor, AutomationEngine& engine, ControllerView& view,
                         const ProgramOptions& options, WorkerPriority priority = WorkerPriority::Lowest)
        : cycle(board, executor, engine, view, options, priority), hints(board, executor, engine, view, options) {}

    // Runs the handler of the timer that expired.
    void OnTimer(TimerId timer);

    AutomationCycle cycle;
    HintCommands hints;
};

}  // namespace quibblo
