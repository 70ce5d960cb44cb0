#pragma once

#include <thread>

#include "platform/Clock.h"

namespace quibblo {

class AutomationEngine;
class Board;

// How the worker thread competes for the processor: the main window's
// worker yields to every other program (the lowest priority an unprivileged
// thread can take); a command-line run may keep the ordinary priority.
enum class WorkerPriority { Lowest, Normal };

// The thread of automatic play. Each cycle it sets the Board's playFlag,
// runs one search (which plays the move it finds), pauses for the Board's
// bonusPause while the game animates, counts the search in cycleCount and
// waits out the rest of cyclePeriod (at least 200 ms when the search and
// pause left less than 80 ms of it).
//
// It stops cooperatively: Stop raises the Board's stopRequest, which cuts
// short every wait of the cycle and of the search, and then waits for the
// thread to end.
class AutomationWorker {
public:
    AutomationWorker(Board& board, platform::Clock& clock, AutomationEngine& engine,
                     WorkerPriority priority = WorkerPriority::Lowest);
    AutomationWorker(const AutomationWorker&) = delete;
    AutomationWorker& operator=(const AutomationWorker&) = delete;
    virtual ~AutomationWorker();

    // Starts the thread unless it runs already.
    void StartWorker();
    // Ends the thread, if any, and clears the stop request; afterwards no
    // worker runs.
    void StopWorker();
    bool Running() const { return thread_.joinable(); }

private:
    void Run();

    Board& board_;
    platform::Clock& clock_;
    AutomationEngine& engine_;
    WorkerPriority priority_;
    std::thread thread_;
};

}  // namespace quibblo
