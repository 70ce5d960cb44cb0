#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Board.h"
#include "engine/Layout.h"
#include "engine/MoveSearch.h"

namespace quibblo {

// The board text format, a readable description of the board the search
// starts from:
//
//   # comment; blank lines are ignored
//   layout 4            required: layout index 0..4 (columns, minGroup, boardLeft)
//   history 2-5 5-2     optional: 0 to 2 moves "k-l", oldest first
//   markers both        optional: none | left | right | both
//   next-row 2          optional: the moves until the next new row, 1 to 7,
//                       as the game's counter shows them
//   grid                then exactly 14 rows, row 0 first, `columns` tokens each
//
// A token is a kind letter (. B G O P R Y U s S h H f F) followed by the
// optional flags '*' (marked) and '!' (pinned), in that order. Empty cells
// carry no flags. Pieces may float; nothing is resolved on loading.

struct BoardTextError {
    int line = 0;  // 1-based; one past the last line for a fault at the end of input
    std::string message;
};

// Loads layout, moveHistory, the marker flags, the next-row counter (0
// without a next-row line) and liveGrid (renumbered, every unused cell
// Empty). On error the board is left unchanged.
std::optional<BoardTextError> LoadBoardText(std::string_view text, Board& board);

// A board text as the move search takes it, with its layout.
struct BoardDescription {
    Layout layout;
    SearchPosition position;
};

// Loads a board text for the search alone: the grid renumbered, not
// resolved. On error the description is left unchanged.
std::optional<BoardTextError> LoadBoardText(std::string_view text, BoardDescription& board);

// The board as text that LoadBoardText reads back to the same board.
std::string FormatBoardText(const Board& board);

// The token of one cell, flags included.
std::string CellToken(const Cell& cell);

// One row of a grid: the tokens of the used columns joined by single spaces.
std::string GridRowText(const Board& board, const Grid& grid, int row);
std::string GridRowText(int columns, const Grid& grid, int row);

// A JSON list of the 14 row texts, row 0 first.
std::string GridJson(const Board& board, const Grid& grid);
std::string GridJson(int columns, const Grid& grid);

}  // namespace quibblo
