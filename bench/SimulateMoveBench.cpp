// SimulateMove on full boards of the 8-column layout with minimum group 5,
// over every candidate move of a set of random resolved boards, with four
// colours and a few bubbles so that many moves clear and cascade. The
// baseline is the CopyGrid that precedes every simulation, measured alone.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "engine/Board.h"
#include "engine/GridRules.h"

namespace quibblo::bench {
namespace {

constexpr int kBoards = 16;
constexpr int kLayout = 4;

// The pointers lead into a grid kept by Workload, not into the staging copy the move is played on.
// The group is a copy, since AddCandidates reuses its list for the next source column.
struct Candidate {
    const Grid* grid = nullptr;
    const Cell* source = nullptr;
    CellList group;
    const Cell* target = nullptr;
};

class Workload {
public:
    Workload() : board_(std::make_unique<Board>()) {
        board_->SetLayout(kLayout);
        // A constant seed gives the same boards on every run with the same standard library, so
        // timings can be compared.
        std::mt19937 random(20261212);
        grids_.reserve(kBoards);
        for (int b = 0; b < kBoards; ++b) {
            FillResolved(random);
            grids_.push_back(board_->liveGrid);
        }
        // Candidates point into the elements of grids_, so they are collected only after the last
        // push_back; growing the vector later could leave them dangling.
        for (Grid& grid : grids_) {
            AddCandidates(grid);
        }
    }

    Board& board() { return *board_; }
    grid_rules::RuleScratch& scratch() { return scratch_; }
    const std::vector<Candidate>& candidates() const { return candidates_; }
    const std::vector<Grid>& grids() const { return grids_; }

private:
    void FillResolved(std::mt19937& random) {
        const std::array<PieceKind, 5> kinds{PieceKind::Blue, PieceKind::Green, PieceKind::Red, PieceKind::Yellow,
                                             PieceKind::Bubble};
        // Of the 21 equally likely picks, 0 to 19 give each colour five chances and 20 gives a
        // bubble. A pick of 6 is 6 % 4 = 2, Red.
        std::uniform_int_distribution<int> kindIndex(0, 20);
        std::uniform_int_distribution<int> height(10, 13);
        Board& board = *board_;
        for (int k = 0; k < board.columns; ++k) {
            const int h = height(random);
            // Goes through every row, not just the first h, because the board still holds the
            // previous filling.
            for (int r = 0; r < kRows; ++r) {
                Cell& cell = board.liveGrid[r][k];
                cell.ResetContent();
                if (r < h) {
                    const int pick = kindIndex(random);
                    cell.kind = pick < 20 ? kinds[static_cast<std::size_t>(pick % 4)] : kinds[4];
                }
            }
        }
        grid_rules::Resolve(board.Shape(), board.liveGrid, scratch_);
    }

    // Pairs each column's top piece with every other column that has room: at most 8 x 7 = 56
    // moves a board, 896 for all 16. The grid must be an element of grids_, as its address is
    // kept.
    void AddCandidates(Grid& grid) {
        const grid_rules::GridShape shape = board_->Shape();
        CellList group;
        for (int from = 0; from < shape.columns; ++from) {
            Cell* source = grid_rules::TopPiece(grid, from);
            if (source == nullptr) {
                continue;
            }
            group.clear();
            // The group depends only on the source, so it is found once and copied into each of
            // that column's candidates.
            grid_rules::SameKindGroup(shape, grid, *source, group);
            for (int to = 0; to < shape.columns; ++to) {
                Cell* target = grid_rules::FirstEmpty(grid, to);
                if (to != from && target != nullptr) {
                    candidates_.push_back(Candidate{&grid, source, group, target});
                }
            }
        }
    }

    std::unique_ptr<Board> board_;
    grid_rules::RuleScratch scratch_;
    std::vector<Grid> grids_;
    std::vector<Candidate> candidates_;
};

// Built on the first call, before that benchmark's timed loop, then reused by both benchmarks and
// by repeated calls with other iteration counts. They share one staging grid and one scratch, so
// they must not run on several threads.
Workload& SharedWorkload() {
    static Workload workload;
    return workload;
}

// Steps through the candidates rather than the grids, so the copies come in the same order as in
// CopyAndSimulateMove and the difference between the two times is the simulation.
void CopyGridOnly(benchmark::State& state) {
    Workload& workload = SharedWorkload();
    Board& board = workload.board();
    const grid_rules::GridShape shape = board.Shape();
    const auto& candidates = workload.candidates();
    std::size_t next = 0;
    for (auto _ : state) {
        grid_rules::CopyGrid(shape, board.stagingGrid, *candidates[next].grid);
        benchmark::DoNotOptimize(board.stagingGrid);
        next = next + 1 == candidates.size() ? 0 : next + 1;
    }
}
BENCHMARK(CopyGridOnly);

void CopyAndSimulateMove(benchmark::State& state) {
    Workload& workload = SharedWorkload();
    Board& board = workload.board();
    const grid_rules::GridShape shape = board.Shape();
    grid_rules::RuleScratch& scratch = workload.scratch();
    const auto& candidates = workload.candidates();
    std::size_t next = 0;
    std::int64_t clearing = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const Candidate& c = candidates[next];
        // The simulation changes the staging grid, so each move needs a fresh copy of its board.
        grid_rules::CopyGrid(shape, board.stagingGrid, *c.grid);
        MoveMetrics metrics;
        const bool applied =
            grid_rules::SimulateMove(shape, board.stagingGrid, *c.source, c.group, c.target, metrics, scratch);
        benchmark::DoNotOptimize(metrics);
        // Counts moves that were applied and cleared at least a minimum group.
        clearing += applied && metrics.cleared >= board.minGroup ? 1 : 0;
        ++calls;
        next = next + 1 == candidates.size() ? 0 : next + 1;
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
    // The share is taken over calls, not distinct candidates, so a last partial pass weighs some
    // moves more: 300 clearing moves in 1200 calls give 0.25.
    state.counters["clearingShare"] = calls > 0 ? static_cast<double>(clearing) / static_cast<double>(calls) : 0.0;
}
BENCHMARK(CopyAndSimulateMove);

}  // namespace
}  // namespace quibblo::bench

BENCHMARK_MAIN();
