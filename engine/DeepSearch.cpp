// The deep search: a beam search over sequences of moves, simulated with the
// game's rules on packed boards and scored as the game scores them.
#include "engine/DeepSearch.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/BoardEvaluation.h"
#include "engine/PackedBoard.h"
#include "platform/StopSignal.h"

namespace quibblo {

namespace {

// Points a later move of a sequence promises count for less than points now:
// a new row may change the board before that move is played.
constexpr double kLaterPointsFactor = 0.9;

// A board the search reached: the first move of the sequence that led to it,
// the points that sequence earned, and its value.
struct Node {
    PackedBoard board;
    std::size_t root = 0;
    double points = 0;
    double value = 0;
};

bool Stopped(const platform::StopSignal* stop) { return stop != nullptr && stop->IsRaised(); }

// Calls visit(move, after) for every move the game takes on board.
template <typename Visit>
void ForEachMove(const PackedBoard& board, bool fishPairEnabled, Visit&& visit) {
    PackedBoard after;
    PackedMove move;
    for (int from = 0; from < board.Columns(); ++from) {
        for (int to = 0; to < board.Columns(); ++to) {
            if (board.Play(from, to, fishPairEnabled, after, move)) {
                visit(move, after);
            }
        }
    }
}

// The most valuable nodes, at most width, one per board; earlier nodes win
// ties.
void KeepBest(std::vector<Node>& nodes, int width) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.value > b.value; });
    std::vector<std::uint64_t> boards;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes.size() && kept < static_cast<std::size_t>(width); ++i) {
        const std::uint64_t board = nodes[i].board.Hash();
        if (std::find(boards.begin(), boards.end(), board) == boards.end()) {
            boards.push_back(board);
            nodes[kept++] = nodes[i];
        }
    }
    nodes.resize(kept);
}

SearchDecision DecisionOf(const PackedMove& move) {
    SearchDecision decision;
    decision.stage = SearchStage::Deep;
    decision.source = CellPosition{move.sourceRow, move.from};
    decision.target = CellPosition{move.targetRow, move.to};
    decision.bonusPause = move.pairPause;
    return decision;
}

}  // namespace

std::vector<SearchDecision> RankMovesDeep(const SearchPosition& position, const DeepSearchLimits& limits,
                                          const platform::StopSignal* stop, int& simulations) {
    PackedBoard root = PackedBoard::FromGrid(position.shape, position.grid);
    root.Resolve();
    std::vector<SearchDecision> moves;
    // The boards of the level searched and of the next; kept from one
    // search to the next on the same thread, so that a warm search does not
    // allocate them again.
    thread_local std::vector<Node> beam;
    thread_local std::vector<Node> next;
    beam.clear();
    ForEachMove(root, position.fishPairEnabled, [&](const PackedMove& move, const PackedBoard& after) {
        const ColumnMove columns{move.from, move.to};
        if (std::find(position.refused.begin(), position.refused.end(), columns) != position.refused.end()) {
            return;
        }
        ++simulations;
        beam.push_back(Node{after, moves.size(), static_cast<double>(move.points), move.points + EvaluateBoard(after)});
        moves.push_back(DecisionOf(move));
    });

    // Each move's rank: the deepest level a sequence starting with it
    // reached, then the best value found there.
    std::vector<int> reached(moves.size(), 1);
    std::vector<double> best(moves.size());
    for (const Node& node : beam) {
        best[node.root] = node.value;
    }
    double factor = 1.0;
    for (int depth = 2; depth <= limits.depth && !beam.empty(); ++depth) {
        factor *= kLaterPointsFactor;
        KeepBest(beam, limits.width);
        next.clear();
        for (const Node& node : beam) {
            if (Stopped(stop)) {
                return {};
            }
            ForEachMove(node.board, position.fishPairEnabled, [&](const PackedMove& move, const PackedBoard& after) {
                ++simulations;
                const double points = node.points + factor * move.points;
                next.push_back(Node{after, node.root, points, points + EvaluateBoard(after)});
            });
        }
        for (const Node& node : next) {
            if (reached[node.root] < depth) {
                reached[node.root] = depth;
                best[node.root] = node.value;
            } else {
                best[node.root] = std::max(best[node.root], node.value);
            }
        }
        std::swap(beam, next);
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
