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
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::bench {
namespace {

constexpr int kBoards = 16;
constexpr int kLayout = 4;

struct Candidate {
    const Grid* grid = nullptr;
    const Cell* source = nullptr;
    CellList group;
    const Cell* target = nullptr;
};

class Workload {
public:
    Workload() : board_(std::make_unique<Board>(desktop_, clock_)) {
        board_->SetLayout(kLayout);
        std::mt19937 random(20261212);
        grids_.reserve(kBoards);
        for (int b = 0; b < kBoards; ++b) {
            FillResolved(random);
            grids_.push_back(board_->liveGrid);
        }
        for (Grid& grid : grids_) {
            AddCandidates(grid);
        }
    }

    Board& board() { return *board_; }
    const std::vector<Candidate>& candidates() const { return candidates_; }
    const std::vector<Grid>& grids() const { return grids_; }

private:
    void FillResolved(std::mt19937& random) {
        const std::array<PieceKind, 5> kinds{PieceKind::Blue, PieceKind::Green, PieceKind::Red, PieceKind::Yellow,
                                             PieceKind::Bubble};
        std::uniform_int_distribution<int> kindIndex(0, 20);
        std::uniform_int_distribution<int> height(10, 13);
        Board& board = *board_;
        for (int k = 0; k < board.columns; ++k) {
            const int h = height(random);
            for (int r = 0; r < kRows; ++r) {
                Cell& cell = board.liveGrid[r][k];
                cell.ResetContent();
                if (r < h) {
                    const int pick = kindIndex(random);
                    cell.kind = pick < 20 ? kinds[static_cast<std::size_t>(pick % 4)] : kinds[4];
                }
            }
        }
        board.ResolveLive();
    }

    void AddCandidates(Grid& grid) {
        Board& board = *board_;
        for (int from = 0; from < board.columns; ++from) {
            Cell* source = board.TopPiece(grid, from);
            if (source == nullptr) {
                continue;
            }
            board.groupScratch.clear();
            board.SameKindGroup(grid, *source);
            for (int to = 0; to < board.columns; ++to) {
                Cell* target = board.FirstEmpty(grid, to);
                if (to != from && target != nullptr) {
                    candidates_.push_back(Candidate{&grid, source, board.groupScratch, target});
                }
            }
        }
    }

    platform::VirtualClock clock_;
    platform::FakeDesktop desktop_{clock_};
    std::unique_ptr<Board> board_;
    std::vector<Grid> grids_;
    std::vector<Candidate> candidates_;
};

Workload& SharedWorkload() {
    static Workload workload;
    return workload;
}

void CopyGridOnly(benchmark::State& state) {
    Workload& workload = SharedWorkload();
    Board& board = workload.board();
    const auto& candidates = workload.candidates();
    std::size_t next = 0;
    for (auto _ : state) {
        board.CopyGrid(board.stagingGrid, *candidates[next].grid);
        benchmark::DoNotOptimize(board.stagingGrid);
        next = next + 1 == candidates.size() ? 0 : next + 1;
    }
}
BENCHMARK(CopyGridOnly);

void CopyAndSimulateMove(benchmark::State& state) {
    Workload& workload = SharedWorkload();
    Board& board = workload.board();
    const auto& candidates = workload.candidates();
    std::size_t next = 0;
    std::int64_t clearing = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const Candidate& c = candidates[next];
        board.CopyGrid(board.stagingGrid, *c.grid);
        MoveMetrics metrics;
        const bool applied = board.SimulateMove(board.stagingGrid, *c.source, c.group, c.target, metrics);
        benchmark::DoNotOptimize(metrics);
        clearing += applied && metrics.cleared >= board.minGroup ? 1 : 0;
        ++calls;
        next = next + 1 == candidates.size() ? 0 : next + 1;
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
    state.counters["clearingShare"] = calls > 0 ? static_cast<double>(clearing) / static_cast<double>(calls) : 0.0;
}
BENCHMARK(CopyAndSimulateMove);

}  // namespace
}  // namespace quibblo::bench

BENCHMARK_MAIN();
