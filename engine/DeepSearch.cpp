// The deep search: a beam search over sequences of moves, simulated with the
// game's own rules and scored as the game scores them.
#include "engine/DeepSearch.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/BoardEvaluation.h"
#include "engine/CellSet.h"
#include "engine/PlayMemory.h"
#include "engine/SpecialPairs.h"
#include "platform/StopSignal.h"

namespace quibblo {

namespace {

using namespace grid_rules;

// The game's points: each plain piece of a cleared group earns 10 times the
// number of the clearing pass, each bubble taken with it 20, a marked piece
// 100 more.
constexpr int kPiecePoints = 10;
constexpr int kBubblePoints = 20;
constexpr int kMarkedPoints = 100;

struct Tally {
    int plain = 0;
    int bubbles = 0;
    int marked = 0;
};

Tally Count(const GridShape& shape, const Grid& grid) {
    Tally tally;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            const Cell& cell = grid[r][k];
            tally.plain += IsPlainKind(cell.kind) ? 1 : 0;
            tally.bubbles += cell.kind == PieceKind::Bubble ? 1 : 0;
            tally.marked += cell.marked ? 1 : 0;
        }
    }
    return tally;
}

// Clears and settles until nothing more clears; the points the passes earn.
int Cascade(const GridShape& shape, Grid& grid, RuleScratch& scratch, MoveMetrics& metrics) {
    int points = 0;
    Tally before = Count(shape, grid);
    for (int pass = 1; ClearingPass(shape, grid, true, scratch, &metrics); ++pass) {
        Compact(shape, grid);
        const Tally after = Count(shape, grid);
        points += (before.plain - after.plain) * kPiecePoints * pass + (before.bubbles - after.bubbles) * kBubblePoints +
                  (before.marked - after.marked) * kMarkedPoints;
        before = after;
    }
    return points;
}

// Calls visit(decision, points) for every move the game takes on grid, with
// the board it leads to in after (whose content is only good until the next
// call): a pair piece dropped on its partner (both leave), else the moving
// group (a bubble alone) stacked into another column where it fits, not onto
// itself. after() gives the grid to write each board to.
template <typename After, typename Visit>
void ForEachMove(const GridShape& shape, Grid& grid, bool fishPairEnabled, RuleScratch& scratch, After&& after,
                 Visit&& visit) {
    CellSet group;
    SearchDecision decision;
    for (int k = 0; k < shape.columns; ++k) {
        Cell* source = TopPiece(grid, k);
        if (source == nullptr || source->pinned) {
            continue;
        }
        scratch.group.clear();
        if (source->kind == PieceKind::Bubble) {
            scratch.group.push_back(source);
        } else {
            SameKindGroup(shape, grid, *source, scratch.group);
        }
        group.Fill(scratch.group);
        for (int l = 0; l < shape.columns; ++l) {
            if (l == k) {
                continue;
            }
            Cell* below = TopPiece(grid, l);
            decision = SearchDecision{};
            decision.stage = SearchStage::Deep;
            decision.source = CellPosition{source->row, source->column};
            const std::int32_t pause =
                below != nullptr ? SpecialPairPause(source->kind, below->kind, fishPairEnabled) : 0;
            MoveMetrics metrics;
            int points = 0;
            if (pause > 0) {
                Grid& board = after();
                board = grid;
                board[source->row][source->column].ResetContent();
                board[below->row][below->column].ResetContent();
                Compact(shape, board);
                decision.target = CellPosition{below->row, below->column};
                decision.bonusPause = pause;
                points = pause + Cascade(shape, board, scratch, metrics);
            } else {
                Cell* landing = FirstEmpty(grid, l);
                if (landing == nullptr || (below != nullptr && group.Contains(*below)) ||
                    landing->row + static_cast<int>(group.members.size()) > kRows) {
                    continue;
                }
                Grid& board = after();
                board = grid;
                ApplyMove(shape, board, *source, group.members, landing);
                decision.target = CellPosition{landing->row, landing->column};
                points = Cascade(shape, board, scratch, metrics);
            }
            decision.metrics = metrics;
            visit(decision, points);
        }
    }
}

// A board the search reached: where its grid is kept, the first move of the
// sequence that led to it, the points that sequence earned, and its value.
struct Node {
    std::size_t grid = 0;
    std::size_t root = 0;
    int points = 0;
    double value = 0;
};

// The boards of one level of the search. Kept from one search to the next
// on the same thread, so that a search does not allocate once warm.
struct Level {
    std::vector<Grid> grids;
    std::vector<Node> nodes;

    void Clear() { nodes.clear(); }
    // The grid for the next node.
    Grid& NextGrid() {
        if (grids.size() <= nodes.size()) {
            grids.resize(nodes.size() + 1);
        }
        return grids[nodes.size()];
    }
    void Add(std::size_t root, int points, double value) {
        nodes.push_back(Node{nodes.size(), root, points, value});
    }
};

bool Stopped(const platform::StopSignal* stop) { return stop != nullptr && stop->IsRaised(); }

// The most valuable nodes, at most width, one per board; earlier nodes win
// ties.
std::vector<Node> BestNodes(const GridShape& shape, const Level& level, int width) {
    std::vector<Node> sorted = level.nodes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node& a, const Node& b) { return a.value > b.value; });
    std::vector<Node> kept;
    std::vector<std::uint64_t> boards;
    for (const Node& node : sorted) {
        if (kept.size() == static_cast<std::size_t>(width)) {
            break;
        }
        const std::uint64_t board = GridHash(shape, level.grids[node.grid]);
        if (std::find(boards.begin(), boards.end(), board) == boards.end()) {
            boards.push_back(board);
            kept.push_back(node);
        }
    }
    return kept;
}

}  // namespace

std::vector<SearchDecision> RankMovesDeep(const SearchPosition& position, const DeepSearchLimits& limits,
                                          const platform::StopSignal* stop, int& simulations) {
    const GridShape& shape = position.shape;
    RuleScratch scratch;
    Grid root = position.grid;
    Renumber(shape, root);
    thread_local Level current;
    thread_local Level next;
    current.Clear();

    std::vector<SearchDecision> moves;
    ForEachMove(
        shape, root, position.fishPairEnabled, scratch, [&]() -> Grid& { return current.NextGrid(); },
        [&](const SearchDecision& first, int points) {
            if (std::find(position.refused.begin(), position.refused.end(), first.Move()) != position.refused.end()) {
                return;
            }
            ++simulations;
            const Grid& after = current.grids[current.nodes.size()];
            current.Add(moves.size(), points, points + EvaluateBoard(shape, after));
            moves.push_back(first);
        });

    // Each move's rank: the deepest level a sequence starting with it
    // reached, then the best value found there.
    std::vector<int> reached(moves.size(), 1);
    std::vector<double> best(moves.size());
    for (const Node& node : current.nodes) {
        best[node.root] = node.value;
    }
    for (int depth = 2; depth <= limits.depth && !current.nodes.empty(); ++depth) {
        next.Clear();
        for (const Node& node : BestNodes(shape, current, limits.width)) {
            if (Stopped(stop)) {
                return {};
            }
            ForEachMove(
                shape, current.grids[node.grid], position.fishPairEnabled, scratch,
                [&]() -> Grid& { return next.NextGrid(); },
                [&](const SearchDecision&, int points) {
                    ++simulations;
                    const Grid& after = next.grids[next.nodes.size()];
                    const int total = node.points + points;
                    next.Add(node.root, total, total + EvaluateBoard(shape, after));
                });
        }
        for (const Node& node : next.nodes) {
            if (reached[node.root] < depth) {
                reached[node.root] = depth;
                best[node.root] = node.value;
            } else {
                best[node.root] = std::max(best[node.root], node.value);
            }
        }
        std::swap(current, next);
    }
    if (Stopped(stop)) {
        return {};
    }

    std::vector<std::size_t> order(moves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return reached[a] != reached[b] ? reached[a] > reached[b] : best[a] > best[b];
    });
    std::vector<SearchDecision> ranked;
    ranked.reserve(order.size());
    for (const std::size_t index : order) {
        ranked.push_back(moves[index]);
    }
    return ranked;
}

}  // namespace quibblo
