#pragma once

#include <vector>

#include "engine/MoveSearch.h"

namespace quibblo::platform {
class StopSignal;
}

namespace quibblo {

// How far the deep search looks: every move of the position, then, for the
// most promising boards (width of them), every move again, depth moves in all.
struct DeepSearchLimits {
    int depth = 3;
    int width = 8;
};

// Ranks every move the game takes on the position, best first, by the best
// sequence of moves found to start with it: the points its moves earn as the
// game scores them, plus how promising the board they leave is. It sees only
// what can be read from the screen (the grid, the layout's shape, whether the
// fish pair counts); refused moves are left out. When stop is raised the
// search ends and gives nothing. simulations counts the moves it simulated.
std::vector<SearchDecision> RankMovesDeep(const SearchPosition& position, const DeepSearchLimits& limits,
                                          const platform::StopSignal* stop, int& simulations);

}  // namespace quibblo
