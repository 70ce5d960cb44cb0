#pragma once

#include "engine/PackedBoard.h"

namespace quibblo {

// How promising a board is for the moves to come, in the game's points: the
// pieces still to clear count against it, pieces of a kind that already
// touch count for it, and columns near the last row count against it the
// more the closer they are, because every new row pushes each column one
// row further and a row that meets a full column ends the game. rowsComing
// new rows are added to every column's height first (1 when a row arrives
// right after the move that left the board).
double EvaluateBoard(const PackedBoard& board, int rowsComing = 0);

// Losing-position detection: the tallest column leaves room for one new row
// at most, so the next rows end the game unless pieces leave it first.
bool LossNear(const PackedBoard& board);

}  // namespace quibblo
