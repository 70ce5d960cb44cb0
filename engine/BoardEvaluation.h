#pragma once

#include "engine/PackedBoard.h"

namespace quibblo {

// How promising a board is for the moves to come, in the game's points: the
// pieces still to clear count against it, pieces of a kind that already
// touch count for it, and columns near the last row count against it the
// more the closer they are, because the next new row pushes every column
// one row further and a full column ends the game.
double EvaluateBoard(const PackedBoard& board);

}  // namespace quibblo
