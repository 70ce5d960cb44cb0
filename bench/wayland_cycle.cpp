// One assistant cycle's own work (find the game, locate the anchor, capture
// the game area, read the board and search a move, without the game's fixed
// waits) with the screen read from the desktop portal's PipeWire frames on
// Wayland, against the same cycle on X11 with MIT-SHM capture, in one run:
// quibblo-sim shows its board in a headless GNOME session and on a private
// Xvfb with openbox. The portal's consent dialog is answered through
// mutter's own interfaces. Prints the Wayland cycle's time as a multiple of
// X11's (medians of the repetitions), wall and CPU time, and the session's
// start-up time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "RecordingReporter.h"
#include "capture/ScreenBoardReader.h"
#include "e2e/OutputProcess.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "platform/Clock.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/x11/X11Desktop.h"
#include "platform_x11/XServerProcess.h"
#include "wayland/ConsentDialog.h"
#include "wayland/GnomeSession.h"
#include "wayland/SessionUser.h"

namespace {

using quibblo::Board;
using quibblo::bench::RecordingReporter;
using quibblo::testing::GnomeSession;
using quibblo::testing::OutputProcess;
using quibblo::testing::SessionUser;
using quibblo::testing::XServerProcess;

constexpr int kRepetitions = 5;

// One desktop and a Board read from it.
struct Reader {
    std::unique_ptr<quibblo::platform::Desktop> desktop;
    std::unique_ptr<Board> board;
    std::unique_ptr<quibblo::MoveExecutor> executor;
    std::unique_ptr<quibblo::ScreenBoardReader> screenReader;
    std::unique_ptr<quibblo::MovePlayer> player;

    Reader(std::unique_ptr<quibblo::platform::Desktop> opened, quibblo::platform::Clock& clock)
        : desktop(std::move(opened)),
          board(std::make_unique<Board>()),
          executor(std::make_unique<quibblo::MoveExecutor>(*board, *desktop, clock)),
          screenReader(std::make_unique<quibblo::ScreenBoardReader>(*board, *executor)),
          player(std::make_unique<quibblo::MovePlayer>(*board, *executor, *screenReader)) {}

    // The anchor search looks at one region per call; the game is found
    // after a few, once the desktop shows the screen.
    bool LocateTheGame() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (screenReader->ReadBoard(*board)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

std::unique_ptr<OutputProcess> StartGame(const std::vector<std::string>& environment) {
    auto game = OutputProcess::Start({QUIBBLO_SIM_PATH, "--seed", "1", "--start-playing"}, environment);
    if (!game || !game->WaitForLines("screen playing", 1, std::chrono::seconds(10))) {
        return nullptr;
    }
    return game;
}

void RegisterCycle(const std::string& name, Reader& reader) {
    Board* board = reader.board.get();
    quibblo::MovePlayer* player = reader.player.get();
    benchmark::RegisterBenchmark(("Cycle/" + name).c_str(),
                                 [board, player](benchmark::State& state) {
                                     board->playFlag = false;
                                     for (auto _ : state) {
                                         if (!player->FindAndPlayMove()) {
                                             state.SkipWithError("no move found on the board");
                                             return;
                                         }
                                     }
                                 })
        ->UseRealTime()
        ->Repetitions(kRepetitions)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string error;
    auto server = XServerProcess::Start({.screen = "1280x1024x24", .windowManager = true}, &error);
    if (!server) {
        std::fprintf(stderr, "no X server: %s\n", error.c_str());
        return 1;
    }
    auto session = GnomeSession::Start(&error);
    if (!session) {
        std::fprintf(stderr, "no GNOME session: %s\n", error.c_str());
        return 1;
    }
    auto user = SessionUser::Start(session->BusAddress(), session->PipeWireSocket(), &error);
    if (!user) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto x11Game = StartGame({"DISPLAY=" + server->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"});
    auto waylandGame = StartGame(session->Environment());
    if (!x11Game || !waylandGame) {
        std::fprintf(stderr, "quibblo-sim did not start\n");
        return 1;
    }

    // The portal session is opened from inside the GNOME session.
    for (const std::string& variable : session->Environment()) {
        const auto equals = variable.find('=');
        if (equals != std::string::npos) {
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
    }
    quibblo::platform::wayland::PortalSessionOptions screenOnly;
    screenOnly.input = false;
    auto wayland = quibblo::platform::OpenWaylandDesktop(screenOnly, error);
    if (!wayland || !quibblo::testing::AnswerConsentDialog(*user, true, std::chrono::seconds(20))) {
        std::fprintf(stderr, "the portal did not share the screen: %s\n", error.c_str());
        return 1;
    }
    auto x11 = quibblo::platform::OpenX11Desktop(server->DisplayName().c_str(), &error);
    if (!x11) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    quibblo::platform::SystemClock clock;
    Reader x11Reader(std::move(x11), clock);
    Reader waylandReader(std::move(wayland), clock);
    for (Reader* reader : {&x11Reader, &waylandReader}) {
        if (!reader->LocateTheGame()) {
            std::fprintf(stderr, "the board was not read: %s\n", reader->board->statusText.Get().c_str());
            return 1;
        }
    }
    RegisterCycle("X11SharedMemory", x11Reader);
    RegisterCycle("WaylandPortal", waylandReader);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double x11Cycle = reporter.seconds["Cycle/X11SharedMemory"];
    const double waylandCycle = reporter.seconds["Cycle/WaylandPortal"];
    if (x11Cycle > 0 && waylandCycle > 0) {
        std::printf(
            "one cycle: the Wayland portal's takes %.2f times as long as X11 MIT-SHM's (%.2f ms against %.2f ms)\n",
            waylandCycle / x11Cycle, waylandCycle * 1000.0, x11Cycle * 1000.0);
        // The wall time counts the frames the compositor sends meanwhile,
        // which another thread copies; the CPU time is the cycle's own.
        const double x11Cpu = reporter.cpuSeconds["Cycle/X11SharedMemory"];
        const double waylandCpu = reporter.cpuSeconds["Cycle/WaylandPortal"];
        if (x11Cpu > 0) {
            std::printf("its CPU time: %.2f times X11's (%.2f ms against %.2f ms)\n", waylandCpu / x11Cpu,
                        waylandCpu * 1000.0, x11Cpu * 1000.0);
        }
    } else {
        std::printf("a cycle failed: no ratio\n");
    }
    std::printf("the headless GNOME session started in %lld ms\n",
                static_cast<long long>(session->StartUpTime().count()));
    benchmark::Shutdown();
    return 0;
}
