// The move search's worst case against its unit of work.
//
// The board: 8 columns of 6 pieces in a pattern without groups, every top
// piece of another kind and no special pair anywhere, so the one-move search
// keeps no candidate and the look-ahead tries every first move and every
// second move that builds on it. Each iteration runs a fresh search up to
// its first decision.
//
// Baseline: one candidate move as the search evaluates it (copy the board,
// simulate the move with its cascade). Prints how many of those the search
// takes the time of, and how many moves it simulates; medians of the
// repetitions. The deep search ranks every move of the same board, on packed
// boards of its own: printed are the same move on a packed board against the
// grid, the deep search against the worst-case search (also with a new row
// due right after the move), and how soon a stop request ends it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "RecordingReporter.h"

#include "engine/BoardText.h"
#include "engine/DeepSearch.h"
#include "engine/GridRules.h"
#include "engine/MoveSearch.h"
#include "engine/PackedBoard.h"
#include "platform/StopSignal.h"

namespace {

namespace rules = quibblo::grid_rules;

constexpr int kRepetitions = 5;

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
BENCHMARK(BM_SimulateOneMove)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_WorstCaseSearch)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

void BM_PackedSimulateOneMove(benchmark::State& state) {
    const quibblo::SearchPosition position = WorstCasePosition();
    const quibblo::PackedBoard board = quibblo::PackedBoard::FromGrid(position.shape, position.grid);
    quibblo::PackedBoard after;
    quibblo::PackedMove move;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.Play(0, 7, position.fishPairEnabled, after, move));
        benchmark::DoNotOptimize(after);
    }
}
BENCHMARK(BM_PackedSimulateOneMove)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

// The worst-case board as the deep search sees it with a new row due right
// after the move: every searched board then takes the dealt rows.
quibblo::SearchPosition RowDuePosition() {
    quibblo::SearchPosition position = WorstCasePosition();
    position.movesUntilNewRow = 1;
    position.layout = quibblo::kLayouts[4];
    return position;
}

void DeepSearchOf(benchmark::State& state, const quibblo::SearchPosition& position) {
    int simulations = 0;
    quibblo::RankMovesDeep(position, quibblo::DeepSearchLimits{}, nullptr, simulations);
    for (auto _ : state) {
        int counted = 0;
        benchmark::DoNotOptimize(quibblo::RankMovesDeep(position, quibblo::DeepSearchLimits{}, nullptr, counted));
    }
    state.counters["simulations/search"] = simulations;
}

void BM_DeepSearch(benchmark::State& state) { DeepSearchOf(state, WorstCasePosition()); }
BENCHMARK(BM_DeepSearch)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

void BM_DeepSearchRowDue(benchmark::State& state) { DeepSearchOf(state, RowDuePosition()); }
BENCHMARK(BM_DeepSearchRowDue)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

// From a stop request raised while the deep search runs on another thread to
// the end of that thread: what a stop of automatic play waits for.
void BM_DeepSearchStop(benchmark::State& state) {
    const quibblo::SearchPosition position = RowDuePosition();
    for (auto _ : state) {
        quibblo::platform::StopSignal stop;
        std::atomic<bool> started{false};
        std::thread search([&] {
            started = true;
            int simulations = 0;
            benchmark::DoNotOptimize(quibblo::RankMovesDeep(position, quibblo::DeepSearchLimits{}, &stop, simulations));
        });
        while (!started) {
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        const auto raised = std::chrono::steady_clock::now();
        stop.Raise();
        search.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - raised).count());
    }
}
BENCHMARK(BM_DeepSearchStop)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    quibblo::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto simulation = reporter.cpuSeconds.find("BM_SimulateOneMove");
    const auto search = reporter.cpuSeconds.find("BM_WorstCaseSearch");
    if (simulation != reporter.cpuSeconds.end() && search != reporter.cpuSeconds.end() && simulation->second > 0) {
        const auto counters = reporter.counters["BM_WorstCaseSearch"];
        const double simulated = counters.contains("simulations/search") ? counters.at("simulations/search") : 0;
        std::printf("worst-case search: the CPU time of %.0f simulated moves; it simulates %.0f (%.2f ms CPU)\n",
                    search->second / simulation->second, simulated, search->second * 1000.0);
    } else {
        std::printf("a benchmark failed: no ratio\n");
    }
    const auto packed = reporter.cpuSeconds.find("BM_PackedSimulateOneMove");
    if (simulation != reporter.cpuSeconds.end() && packed != reporter.cpuSeconds.end() && packed->second > 0) {
        std::printf("one move on a packed board: %.1f times as fast as on the grid\n",
                    simulation->second / packed->second);
    }
    for (const char* name : {"BM_DeepSearch", "BM_DeepSearchRowDue"}) {
        const auto found = reporter.cpuSeconds.find(name);
        if (search != reporter.cpuSeconds.end() && found != reporter.cpuSeconds.end() && search->second > 0) {
            const auto counters = reporter.counters[name];
            const double simulated = counters.contains("simulations/search") ? counters.at("simulations/search") : 0;
            std::printf("%s: the CPU time of %.2f worst-case searches; it simulates %.0f moves (%.2f ms CPU)\n",
                        name == std::string("BM_DeepSearch") ? "deep search" : "deep search, new row due",
                        found->second / search->second, simulated, found->second * 1000.0);
        }
    }
    const auto rowDue = reporter.seconds.find("BM_DeepSearchRowDue");
    const auto stopped = reporter.seconds.find("BM_DeepSearchStop");
    if (rowDue != reporter.seconds.end() && stopped != reporter.seconds.end() && rowDue->second > 0) {
        std::printf("a stop ends the deep search %.3f ms after it is raised: %.1f %% of the search's time\n",
                    stopped->second * 1000.0, 100.0 * stopped->second / rowDue->second);
    }
    benchmark::Shutdown();
    return 0;
}
