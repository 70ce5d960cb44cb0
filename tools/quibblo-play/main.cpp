// quibblo-play: the assistant's automatic play and hints on the desktop,
// without its windows. It runs the same controller as the main window: with
// --hint the two-second hint poll, with --play the automation cycle with its
// stop rules, once the game's window is found. Each status change, move and
// hint is printed as one line; the last line says why it stopped. Ctrl+C,
// SIGTERM, SIGHUP and SIGQUIT end it once the move being dragged, if any, is
// complete.

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/controller/AutomationController.h"
#include "app/controller/AutomationEngine.h"
#include "app/controller/ViewRefresh.h"
#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "engine/StatusTexts.h"
#include "platform/Clock.h"
#include "platform/OpenDesktop.h"
#include "platform/SignalWatcher.h"
#include "platform/StopSignal.h"
#include "shell/DesktopSettings.h"
#include "shell/ProgramOptions.h"
#include "shell/SettingsLocation.h"
#include "tools/quibblo-play/ConsoleOutput.h"
#include "tools/quibblo-play/ConsoleView.h"
#include "tools/quibblo-play/PlayOptions.h"
#include "tools/quibblo-play/ReportingEngine.h"

namespace {

using quibblo::AutomationCycle;
using quibblo::play_tool::PlayMode;
using quibblo::play_tool::PlayOptions;

constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;
// How often the loop looks at the run's time limit, and how often automatic
// play looks for the game's window before it starts.
constexpr std::uint32_t kLoopStepMs = 100;
constexpr std::uint32_t kWindowSearchPeriodMs = 500;

const char* StopReasonText(AutomationCycle::StopReason reason) {
    switch (reason) {
        case AutomationCycle::StopReason::PlayTimeLimit: return "play-time limit";
        case AutomationCycle::StopReason::ScoreScreen: return "score screen";
        case AutomationCycle::StopReason::GameWindowGone: return "game window gone";
        case AutomationCycle::StopReason::ButtonHeld: return "button held";
        case AutomationCycle::StopReason::Stuck: return "stuck";
        case AutomationCycle::StopReason::ScreenSharing: return "screen sharing ended";
        case AutomationCycle::StopReason::None:
        case AutomationCycle::StopReason::Requested: break;
    }
    return "time";
}

// The options a main window would load from its settings, for this run.
quibblo::ProgramOptions RunOptions(const PlayOptions& options) {
    quibblo::ProgramOptions settings;
    settings.PlaySpeed = static_cast<int>(options.cyclePeriodMs);
    settings.AlwaysHint = 1;
    settings.AlwaysPlayAgain = options.playAgain ? 1 : 0;
    settings.PlayTime = 0;
    return settings;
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

    // Before any other thread starts, so that every thread leaves the
    // signals to the watcher.
    quibblo::platform::StopSignal quit;
    std::atomic<int> signalCaught{0};
    quibblo::platform::SignalWatcher watcher([&](int signal) {
        signalCaught = signal;
        quit.Raise();
    });
    if (!watcher.Watching()) {
        std::fprintf(stderr, "quibblo-play: %s\n", watcher.error().c_str());
        return kExitFailure;
    }

    const quibblo::SettingsLocation settingsFile =
        options->settings ? quibblo::SettingsLocation{*options->settings, {}} : quibblo::DefaultSettingsLocation();
    std::string error;
    auto desktop = quibblo::platform::OpenSystemDesktop(
        quibblo::DesktopRequestFromSettings(settingsFile, options->backend, options->mode == PlayMode::Play), error);
    if (!desktop) {
        std::fprintf(stderr, "quibblo-play: %s\n", error.c_str());
        return kExitFailure;
    }
    quibblo::platform::SystemClock clock;
    quibblo::Board board;
    quibblo::MoveExecutor executor(board, *desktop, clock);
    const quibblo::ProgramOptions settings = RunOptions(*options);
    board.alwaysPlayAgain = settings.AlwaysPlayAgain != 0;
    board.strategy = options->strategy;

    quibblo::play_tool::ConsoleOutput out(stdout);
    quibblo::BoardEngine engine(board, executor);
    quibblo::play_tool::ReportingEngine reporting(board, engine, out);
    quibblo::play_tool::ConsoleView view(out, clock);
    // A run the user started on purpose, often while watching it: the
    // ordinary priority, so that it keeps its pace beside a busy game.
    quibblo::AutomationController controller(board, executor, reporting, view, settings,
                                             quibblo::WorkerPriority::Normal);
    if (options->minutes) {
        controller.cycle.OverridePlayTimeLimit(*options->minutes * 60'000U);
    }

    const std::uint32_t startTick = clock.TickCount();
    // A desktop the user refused, or stopped sharing, shows nothing more.
    const auto goOn = [&] {
        return !quit.IsRaised() && !quibblo::DesktopAccessLost(desktop->Access()) &&
               (!options->seconds || clock.TickCount() - startTick < *options->seconds * 1000U);
    };
    out.PrintLine(options->mode == PlayMode::Play ? "started play" : "started hint");
    if (options->mode == PlayMode::Hint) {
        controller.hints.StartPolling();
        controller.OnTimer(quibblo::TimerId::TIMER_HINT_POLL);
        while (goOn()) {
            view.RunTimers(controller, quit, kLoopStepMs);
        }
    } else {
        while (goOn() && !reporting.EnsureGameWindow()) {
            quibblo::ShowStatus(view, board);
            clock.SleepUnlessStopped(kWindowSearchPeriodMs, quit);
        }
        if (goOn()) {
            controller.cycle.ToggleAutomation();
        }
        while (goOn() && controller.cycle.Running()) {
            view.RunTimers(controller, quit, kLoopStepMs);
        }
        // Returns once the worker has ended; a drag in progress is finished first.
        controller.cycle.StopAutomation();
    }

    const int signal = signalCaught.load();
    const quibblo::platform::DesktopAccess access = desktop->Access();
    std::string reason;
    if (signal != 0) {
        reason = quibblo::platform::StopSignalName(signal);
    } else if (quibblo::DesktopAccessLost(access)) {
        board.statusText.Set(std::string(*quibblo::DesktopAccessStatus(access)));
        quibblo::ShowStatus(view, board);
        reason =
            access == quibblo::platform::DesktopAccess::Refused ? "screen sharing refused" : "screen sharing ended";
    } else {
        reason = StopReasonText(controller.cycle.LastStopReason());
    }
    out.PrintLine("stopped " + reason);
    return 0;
}
