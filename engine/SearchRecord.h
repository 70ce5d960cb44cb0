#pragma once

#include <optional>

#include "engine/MoveMetrics.h"

namespace quibblo {

// Which part of the move search chose the move it showed or played.
enum class SearchStage {
    None,        // nothing shown or played
    LoosePiece,  // the click-mode move
    Pair,        // a special pair met by the one-move search
    Crowded,     // the escape move taken because every candidate crowds the board
    Single,      // the best candidate of the one-move search
    Lookahead,   // the first move of the best two-move sequence, or of a pair set-up
    Escape,      // the final escape move
    Deep,        // the first move of the deep search's best sequence
};

// A grid position.
struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// How the last search ended: the stage, the cells given to the move that was
// shown or played, the chosen candidate's measurements when the stage
// compared simulated candidates, and how much work the search did.
struct SearchRecord {
    SearchStage stage = SearchStage::None;
    CellPosition source;
    CellPosition target;
    std::optional<MoveMetrics> metrics;
    int simulations = 0;  // moves simulated with the full cascade
};

}  // namespace quibblo
