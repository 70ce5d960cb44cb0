#pragma once

#include <vector>

#include "engine/MoveSearch.h"

namespace quibblo::platform {
class StopSignal;
}

namespace quibblo {

// How far and how wide the deep search looks: every move of the position is
// scored on the board it leaves; the most promising `firstWidth` of them are
// searched `depth` moves deep, keeping the `laterWidth` most promising moves
// at each further move. Where a new row is due within those moves, each
// searched board takes `rowSamples` rows dealt as the game deals them, and
// the search goes on from each: the moves that follow are weighed by their
// average. `discount` is what points of a later move count for against
// points now.
struct DeepSearchLimits {
    int depth = 3;
    int firstWidth = 12;
    int laterWidth = 5;
    int rowSamples = 3;
    double discount = 0.9;
};

// Ranks every move the game takes on the position, best first: the moves
// searched deep by the best sequence found to start with them, then the
// others by the board they leave. A sequence is worth the points its moves
// earn as the game scores them and how promising the board it leaves is; a
// sequence after which a new row meets a full column, or that leaves no
// move at all, is worth least. It sees only what the screen shows (the
// grid, the layout, whether the fish pair counts, the next-row counter);
// refused moves are left out. The rows it deals are drawn from the board
// itself, so the same position always gets the same ranking. When stop is
// raised the search ends and gives nothing. simulations counts the moves it
// simulated.
std::vector<SearchDecision> RankMovesDeep(const SearchPosition& position, const DeepSearchLimits& limits,
                                          const platform::StopSignal* stop, int& simulations);

}  // namespace quibblo
