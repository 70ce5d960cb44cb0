// The move search's worst case against its unit of work.
//
// The board: 8 columns of 6 pieces in a pattern without groups, every top
// piece of another kind and no special pair anywhere, so the one-move search
// keeps no candidate and the look-ahead tries every first move and every
// second move that builds on it. Each iteration runs a fresh search up to
// its first decision.
//
// Baseline: one candidate move as the search evaluates it (copy the board,
// simulate the move with its cascade).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "engine/BoardText.h"
#include "engine/GridRules.h"
#include "engine/MoveSearch.h"

namespace {

namespace rules = quibblo::grid_rules;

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

// The worst-case board, resolved, as the search takes it.
quibblo::SearchPosition WorstCasePosition() {
    quibblo::BoardDescription board;
    if (const auto error = quibblo::LoadBoardText(kWorstCaseBoard, board)) {
        std::cerr << "bench board line " << error->line << ": " << error->message << '\n';
        std::abort();
    }
    rules::RuleScratch scratch;
    rules::Resolve(board.position.shape, board.position.grid, scratch);
    return board.position;
}

void BM_SimulateOneMove(benchmark::State& state) {
    quibblo::SearchPosition position = WorstCasePosition();
    const rules::GridShape shape = position.shape;
    quibblo::Cell* source = rules::TopPiece(position.grid, 0);
    quibblo::Cell* target = rules::FirstEmpty(position.grid, 7);
    rules::RuleScratch scratch;
    rules::SameKindGroup(shape, position.grid, *source, scratch.group);
    const quibblo::CellList group = scratch.group;
    quibblo::Grid staging{};
    for (auto _ : state) {
        rules::CopyGrid(shape, staging, position.grid);
        quibblo::MoveMetrics metrics;
        benchmark::DoNotOptimize(rules::SimulateMove(shape, staging, *source, group, target, metrics, scratch));
        benchmark::DoNotOptimize(metrics);
    }
    state.counters["simulations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateOneMove)->Unit(benchmark::kMicrosecond);

void BM_WorstCaseSearch(benchmark::State& state) {
    const quibblo::SearchPosition position = WorstCasePosition();
    quibblo::MoveSearch probe(position, quibblo::kDefaultStrategy);
    const auto first = probe.Next();
    if (!first || first->stage == quibblo::SearchStage::Single || first->stage == quibblo::SearchStage::Pair) {
        state.SkipWithError("the one-move search found a move; the board is not the worst case");
        return;
    }
    const int simulations = probe.Simulations();
    for (auto _ : state) {
        quibblo::MoveSearch search(position, quibblo::kDefaultStrategy);
        benchmark::DoNotOptimize(search.Next());
    }
    state.counters["simulations/search"] = simulations;
    state.counters["simulations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * simulations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorstCaseSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
