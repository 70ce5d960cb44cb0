// quibblo-play: the automation worker's cycle on the X11 desktop, without
// the assistant's windows. Finds the game, reads it and either prints each
// new hint (--hint) or plays each move with the mouse (--play), printing
// every status text and move as it happens. Ends after --seconds, or on
// Ctrl+C or SIGTERM once the move being dragged, if any, is complete.

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/controller/AutomationEngine.h"
#include "app/controller/AutomationWorker.h"
#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "platform/Clock.h"
#include "platform/StopSignal.h"
#include "platform/x11/X11Desktop.h"
#include "tools/quibblo-play/PlayOptions.h"
#include "tools/quibblo-play/ReportingEngine.h"
#include "tools/quibblo-play/SignalWatcher.h"

namespace {

using quibblo::play_tool::PlayMode;
using quibblo::play_tool::PlayOptions;

constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;

// Waits until quit is raised or the run's time is up.
void WaitForEnd(const quibblo::platform::StopSignal& quit, const PlayOptions& options) {
    if (options.seconds) {
        quit.WaitFor(std::chrono::seconds(*options.seconds));
        return;
    }
    while (!quit.WaitFor(std::chrono::hours(1))) {
    }
}

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string problem;
    const auto options = quibblo::play_tool::ParsePlayOptions(args, problem);
    if (!options) {
        std::fprintf(stderr, "quibblo-play: %s\n%s", problem.c_str(), quibblo::play_tool::kPlayUsage);
        return kExitBadArguments;
    }
    if (options->help) {
        std::printf("%s", quibblo::play_tool::kPlayUsage);
        return 0;
    }

    // Before any other thread starts, so that every thread leaves the two
    // signals to the watcher.
    quibblo::platform::StopSignal quit;
    std::atomic<int> signalCaught{0};
    quibblo::play_tool::SignalWatcher watcher([&](int signal) {
        signalCaught = signal;
        quit.Raise();
    });
    if (!watcher.Watching()) {
        std::fprintf(stderr, "quibblo-play: %s\n", watcher.error().c_str());
        return kExitFailure;
    }

    std::string error;
    auto desktop = quibblo::platform::OpenX11Desktop(nullptr, &error);
    if (!desktop) {
        std::fprintf(stderr, "quibblo-play: %s\n", error.c_str());
        return kExitFailure;
    }
    quibblo::platform::SystemClock clock;
    quibblo::Board board(*desktop, clock);
    board.SetReader(quibblo::ScreenReader());
    board.autoPlay = options->mode == PlayMode::Play;
    board.cyclePeriod = static_cast<std::int32_t>(options->cyclePeriodMs);
    board.noMovePlayedYet = true;

    quibblo::BoardEngine engine(board);
    quibblo::play_tool::ReportingEngine reporting(board, engine, options->mode, stdout);
    // A run the user started on purpose, often while watching it: the
    // ordinary priority, so that it keeps its pace beside a busy game.
    quibblo::AutomationWorker worker(board, reporting, quibblo::WorkerPriority::Normal);
    PrintLine(options->mode == PlayMode::Play ? "started play" : "started hint");
    worker.StartWorker();
    WaitForEnd(quit, *options);
    // Returns once the worker has ended; a drag in progress is finished first.
    worker.StopWorker();

    const int signal = signalCaught.load();
    PrintLine(signal == 0 ? "stopped time" : std::string("stopped SIG") + sigabbrev_np(signal));
    return 0;
}
