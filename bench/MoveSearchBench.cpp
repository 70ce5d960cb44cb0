// The move search's worst case against its unit of work.
//
// The board: 8 columns of 6 pieces in a pattern without groups, every top
// piece of another kind and no special pair anywhere, so the one-move search
// keeps no candidate and the look-ahead tries every first move and every
// second move that builds on it. The search runs in show mode, so the board
// stays as it is between iterations.
//
// Baseline: one candidate move as the search evaluates it (copy the board,
// simulate the move with its cascade).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace {

using quibblo::Board;

const char* const kWorstCaseBoard =
    "layout 4\n"
    "grid\n"
    "B O R B O R B O\n"
    "G P Y G P Y G P\n"
    "O R B O R B O R\n"
    "P Y G P Y G P Y\n"
    "R B O R B O R B\n"
    "B G O P R Y U S\n"
    ". . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n"
    ". . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n";

struct BenchBoard {
    BenchBoard()
    {
        if (const auto error = quibblo::LoadBoardText(kWorstCaseBoard, *board)) {
            std::cerr << "bench board line " << error->line << ": " << error->message << '\n';
            std::abort();
        }
        board->ResolveLive();
    }

    quibblo::platform::VirtualClock clock;
    quibblo::platform::FakeDesktop desktop{clock};
    std::unique_ptr<Board> board = std::make_unique<Board>(desktop, clock);
};

void BM_SimulateOneMove(benchmark::State& state)
{
    BenchBoard bench;
    Board& board = *bench.board;
    quibblo::Cell* source = board.TopPiece(board.liveGrid, 0);
    quibblo::Cell* target = board.FirstEmpty(board.liveGrid, 7);
    board.groupScratch.clear();
    board.SameKindGroup(board.liveGrid, *source);
    const quibblo::CellList group = board.groupScratch;
    for (auto _ : state) {
        board.CopyGrid(board.stagingGrid, board.liveGrid);
        quibblo::MoveMetrics metrics;
        benchmark::DoNotOptimize(board.SimulateMove(board.stagingGrid, *source, group, target, metrics));
        benchmark::DoNotOptimize(metrics);
    }
    state.counters["simulations/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateOneMove)->Unit(benchmark::kMicrosecond);

void BM_WorstCaseSearch(benchmark::State& state)
{
    BenchBoard bench;
    Board& board = *bench.board;
    std::lock_guard lock(board.boardLock);
    board.SearchAndPlay();
    if (board.lastSearch.stage == quibblo::SearchStage::Single ||
        board.lastSearch.stage == quibblo::SearchStage::Pair) {
        state.SkipWithError("the one-move search found a move; the board is not the worst case");
        return;
    }
    const int simulations = board.lastSearch.simulations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.SearchAndPlay());
    }
    state.counters["simulations/search"] = simulations;
    state.counters["simulations/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * simulations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorstCaseSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
