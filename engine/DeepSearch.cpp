// The deep search: a beam search over sequences of moves, simulated with the
// game's own rules and scored as the game scores them.
#include "engine/DeepSearch.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/BoardEvaluation.h"
#include "engine/PlayMemory.h"
#include "engine/PlayableMoves.h"
#include "platform/StopSignal.h"

namespace quibblo {

namespace {

using namespace grid_rules;

// Points a later move of a sequence promises count for less than points now:
// a new row may change the board before that move is played.
constexpr double kLaterPointsFactor = 0.9;

// A board the search reached: where its grid is kept, the first move of the
// sequence that led to it, the points that sequence earned, and its value.
struct Node {
    std::size_t grid = 0;
    std::size_t root = 0;
    double points = 0;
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
    void Add(std::size_t root, double points, double value) {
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
    ForEachPlayableMove(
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
    double factor = 1.0;
    for (int depth = 2; depth <= limits.depth && !current.nodes.empty(); ++depth) {
        factor *= kLaterPointsFactor;
        next.Clear();
        for (const Node& node : BestNodes(shape, current, limits.width)) {
            if (Stopped(stop)) {
                return {};
            }
            ForEachPlayableMove(
                shape, current.grids[node.grid], position.fishPairEnabled, scratch,
                [&]() -> Grid& { return next.NextGrid(); },
                [&](const SearchDecision&, int points) {
                    ++simulations;
                    const Grid& after = next.grids[next.nodes.size()];
                    const double total = node.points + factor * points;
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
