// The board read (find the window, locate the anchor, capture the game area
// and read the board) and the whole cycle's own work (that read plus the move
// search, without the game's fixed waits) on a private Xvfb with openbox,
// where quibblo-sim shows its playing board. Each is measured with MIT-SHM
// capture and with the XGetImage baseline in the same run; prints the ratio
// of the baseline's read time to the shared-memory read time (medians of the
// repetitions), the cycle's wall and CPU time and the X requests it sends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "X11BenchReporting.h"
#include "capture/ScreenBoardReader.h"
#include "e2e/OutputProcess.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "platform/Clock.h"
#include "platform/x11/X11Desktop.h"
#include "platform_x11/XServerProcess.h"

namespace {

using quibblo::Board;
using quibblo::bench::MethodName;
using quibblo::bench::RecordingReporter;
using quibblo::platform::OpenX11Desktop;
using quibblo::platform::X11Desktop;
using quibblo::testing::OutputProcess;
using quibblo::testing::XServerProcess;

// One way of looking at the screen: its desktop connection and a Board on it.
struct Reader {
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<Board> board;
    std::unique_ptr<quibblo::MoveExecutor> executor;
    std::unique_ptr<quibblo::ScreenBoardReader> screenReader;
    std::unique_ptr<quibblo::MovePlayer> player;
};

// Plays (presses the game's buttons) until the game shows its board, then
// lets the last move's animation end. False when the board never shows.
bool BringUpTheBoard(Reader& reader, const OutputProcess& game) {
    Board& board = *reader.board;
    board.playFlag = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (game.CountLines("screen playing") == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        reader.player->FindAndPlayMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    board.playFlag = false;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return true;
}

constexpr int kRepetitions = 5;

// Runs body once per iteration and records the X requests per iteration.
template <typename Body>
void CountingRequests(benchmark::State& state, const X11Desktop& desktop, Body body) {
    const std::uint64_t before = desktop.RequestsSent();
    for (auto _ : state) {
        if (!body()) {
            return;
        }
    }
    if (state.iterations() > 0) {
        state.counters["X_requests"] =
            static_cast<double>(desktop.RequestsSent() - before) / static_cast<double>(state.iterations());
    }
}

// The anchor search looks at one region of the window per call; a reader
// finds the game after a few calls.
bool LocateTheGame(Reader& reader) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (reader.screenReader->ReadBoard(*reader.board)) {
            return true;
        }
    }
    return false;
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
    auto game = OutputProcess::Start({QUIBBLO_SIM_PATH, "--seed", "1"},
                                     {"DISPLAY=" + server->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"});
    if (!game || !game->WaitForLines("screen splash", 1, std::chrono::seconds(10))) {
        std::fprintf(stderr, "quibblo-sim did not start\n");
        return 1;
    }

    quibblo::platform::SystemClock clock;
    Reader readers[2];
    for (int i = 0; i < 2; ++i) {
        readers[i].desktop = OpenX11Desktop(server->DisplayName().c_str(), &error, {.sharedMemoryCapture = i == 0});
        if (!readers[i].desktop) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        readers[i].board = std::make_unique<Board>();
        readers[i].executor = std::make_unique<quibblo::MoveExecutor>(*readers[i].board, *readers[i].desktop, clock);
        readers[i].screenReader = std::make_unique<quibblo::ScreenBoardReader>(*readers[i].board, *readers[i].executor);
        readers[i].player =
            std::make_unique<quibblo::MovePlayer>(*readers[i].board, *readers[i].executor, *readers[i].screenReader);
    }
    if (!BringUpTheBoard(readers[0], *game)) {
        std::fprintf(stderr, "the demo game's board did not show\n");
        return 1;
    }

    for (Reader& reader : readers) {
        if (!LocateTheGame(reader)) {
            std::fprintf(stderr, "the board was not read: %s\n", reader.board->statusText.Get().c_str());
            return 1;
        }
    }
    for (Reader& reader : readers) {
        Board* board = reader.board.get();
        quibblo::ScreenBoardReader* screenReader = reader.screenReader.get();
        quibblo::MovePlayer* player = reader.player.get();
        const std::string method = MethodName(reader.desktop->CurrentCaptureMethod());
        const X11Desktop* desktop = reader.desktop.get();
        benchmark::RegisterBenchmark(("Read/" + method).c_str(),
                                     [board, screenReader, desktop](benchmark::State& state) {
                                         CountingRequests(state, *desktop, [&] {
                                             if (!screenReader->ReadBoard(*board)) {
                                                 state.SkipWithError("the board was not read");
                                                 return false;
                                             }
                                             return true;
                                         });
                                     })
            ->UseRealTime()
            ->Repetitions(kRepetitions)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Cycle/" + method).c_str(),
                                     [board, player, desktop](benchmark::State& state) {
                                         board->playFlag = false;
                                         CountingRequests(state, *desktop, [&] {
                                             if (!player->FindAndPlayMove()) {
                                                 state.SkipWithError("no move found on the board");
                                                 return false;
                                             }
                                             return true;
                                         });
                                     })
            ->UseRealTime()
            ->Repetitions(kRepetitions)
            ->Unit(benchmark::kMillisecond);
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&](const std::string& name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    const double shmRead = time("Read/SharedMemory");
    const double plainRead = time("Read/GetImage");
    if (shmRead > 0 && plainRead > 0) {
        std::printf("board read: XGetImage takes %.2f times as long as MIT-SHM\n", plainRead / shmRead);
    } else if (readers[0].desktop->CurrentCaptureMethod() != quibblo::platform::CaptureMethod::SharedMemory) {
        std::printf("MIT-SHM is not available: no ratio\n");
    } else {
        std::printf("a board read failed: no ratio\n");
    }
    const auto requests = [&](const std::string& name) {
        const auto found = reporter.counters.find(name);
        if (found == reporter.counters.end() || !found->second.contains("X_requests")) {
            return -1.0;
        }
        return found->second.at("X_requests");
    };
    const double cycle = time("Cycle/SharedMemory");
    if (cycle > 0) {
        std::printf("one cycle's own work (read and search, MIT-SHM): %.2f ms wall, %.2f ms CPU, %.0f X requests\n",
                    cycle * 1000.0, reporter.cpuSeconds["Cycle/SharedMemory"] * 1000.0, requests("Cycle/SharedMemory"));
    }
    benchmark::Shutdown();
    return 0;
}
