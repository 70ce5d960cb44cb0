// The board read (find the window, locate the anchor, capture the game area
// and read the board) and the whole cycle's own work (that read plus the move
// search, without the game's fixed waits) on a private Xvfb with openbox,
// where quibblo-sim shows its playing board. Each is measured with MIT-SHM
// capture and with the XGetImage baseline in the same run, and, on a second
// Xvfb, with the game drawn at 200 % (quibblo-sim --scale 2, read back at
// its own size); prints the ratio of the baseline's read time to the
// shared-memory read time (medians of the repetitions), the cycles' wall and
// CPU times and the X requests they send, and the ratio of the cycle at
// 200 % to the cycle at 100 %.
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
    std::string name;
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

// A private X server with the demo game on its playing board and the
// readers looking at it.
struct Scene {
    std::unique_ptr<XServerProcess> server;
    std::unique_ptr<OutputProcess> game;
    std::vector<Reader> readers;
};

// Starts the server and the game with the given arguments and opens a
// reader per capture method (MIT-SHM first), each named after its method and
// the suffix; brings up the board and lets every reader find it. Nothing,
// with the reason printed, when any of that fails.
std::unique_ptr<Scene> StartScene(const std::string& screen, const std::vector<std::string>& gameArguments,
                                  bool withGetImage, const std::string& suffix, quibblo::platform::Clock& clock) {
    auto scene = std::make_unique<Scene>();
    std::string error;
    scene->server = XServerProcess::Start({.screen = screen, .windowManager = true}, &error);
    if (!scene->server) {
        std::fprintf(stderr, "no X server: %s\n", error.c_str());
        return nullptr;
    }
    std::vector<std::string> argv{QUIBBLO_SIM_PATH};
    argv.insert(argv.end(), gameArguments.begin(), gameArguments.end());
    scene->game =
        OutputProcess::Start(argv, {"DISPLAY=" + scene->server->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"});
    if (!scene->game || !scene->game->WaitForLines("screen splash", 1, std::chrono::seconds(10))) {
        std::fprintf(stderr, "quibblo-sim did not start\n");
        return nullptr;
    }
    for (int i = 0; i < (withGetImage ? 2 : 1); ++i) {
        Reader& reader = scene->readers.emplace_back();
        reader.desktop = OpenX11Desktop(scene->server->DisplayName().c_str(), &error, {.sharedMemoryCapture = i == 0});
        if (!reader.desktop) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return nullptr;
        }
        reader.name = MethodName(reader.desktop->CurrentCaptureMethod()) + suffix;
        reader.board = std::make_unique<Board>();
        reader.executor = std::make_unique<quibblo::MoveExecutor>(*reader.board, *reader.desktop, clock);
        reader.screenReader = std::make_unique<quibblo::ScreenBoardReader>(*reader.board, *reader.executor);
        reader.player = std::make_unique<quibblo::MovePlayer>(*reader.board, *reader.executor, *reader.screenReader);
    }
    if (!BringUpTheBoard(scene->readers.front(), *scene->game)) {
        std::fprintf(stderr, "the demo game's board did not show\n");
        return nullptr;
    }
    for (Reader& reader : scene->readers) {
        if (!LocateTheGame(reader)) {
            std::fprintf(stderr, "the board was not read: %s\n", reader.board->statusText.Get().c_str());
            return nullptr;
        }
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    quibblo::platform::SystemClock clock;
    const auto oneToOne = StartScene("1280x1024x24", {"--seed", "1"}, true, "", clock);
    // 2 x 700 x 500 and the window's margins fit a 2560 x 1600 screen.
    const auto twice = StartScene("2560x1600x24", {"--seed", "1", "--scale", "2"}, false, "/scale-200", clock);
    if (!oneToOne || !twice) {
        return 1;
    }
    std::vector<Reader*> readers;
    for (Scene* scene : {oneToOne.get(), twice.get()}) {
        for (Reader& reader : scene->readers) {
            readers.push_back(&reader);
        }
    }
    for (Reader* reader : readers) {
        Board* board = reader->board.get();
        quibblo::ScreenBoardReader* screenReader = reader->screenReader.get();
        quibblo::MovePlayer* player = reader->player.get();
        const std::string method = reader->name;
        const X11Desktop* desktop = reader->desktop.get();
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
    } else if (readers.front()->desktop->CurrentCaptureMethod() != quibblo::platform::CaptureMethod::SharedMemory) {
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
    for (const std::string name : {"Cycle/SharedMemory", "Cycle/SharedMemory/scale-200"}) {
        const double cycle = time(name);
        if (cycle > 0) {
            std::printf(
                "one cycle's own work (read and search, MIT-SHM%s): %.2f ms wall, %.2f ms CPU, %.0f X requests\n",
                name.find("scale") != std::string::npos ? ", game at 200 %" : "", cycle * 1000.0,
                reporter.cpuSeconds[name] * 1000.0, requests(name));
        }
    }
    const double cycle = time("Cycle/SharedMemory");
    const double scaledCycle = time("Cycle/SharedMemory/scale-200");
    if (cycle > 0 && scaledCycle > 0) {
        std::printf("the cycle at 200 %% takes %.2f times as long as at 100 %%\n", scaledCycle / cycle);
    }
    benchmark::Shutdown();
    return 0;
}
