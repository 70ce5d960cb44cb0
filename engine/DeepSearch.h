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
// average.
struct DeepSearchWidth {
    int depth = 3;
    int firstWidth = 12;
    int laterWidth = 5;
    int rowSamples = 3;
};

// The width of the search by the tallest column of the position. Most moves
// are played on a calm board, where a narrow search finds the points at
// little cost; games are lost on crowded boards, and there a wider search
// finds the moves that keep the well low. A wider search beats a deeper one
// of the same cost there, and every width is fixed, so the same position
// always gets the same ranking whatever else the processor is doing.
// `discount` is what points of a later move count for against points now.
struct DeepSearchLimits {
    DeepSearchWidth calm{3, 12, 5, 3};
    int crowdedFrom = 10;
    DeepSearchWidth crowded{3, 20, 6, 3};
    int nearLossFrom = 12;
    DeepSearchWidth nearLoss{3, 28, 10, 3};
    double discount = 0.9;

    const DeepSearchWidth& WidthFor(int tallestColumn) const {
        return tallestColumn >= nearLossFrom ? nearLoss : tallestColumn >= crowdedFrom ? crowded : calm;
    }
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
