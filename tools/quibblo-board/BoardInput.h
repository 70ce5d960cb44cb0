#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/MoveString.h"

namespace quibblo::board_tool {

// Loads the board file at path ("-" for standard input) into board. On any
// fault writes one line to err (with the line number for a malformed board)
// and returns false.
bool LoadBoardFile(const std::string& path, std::istream& standardInput, Board& board, std::ostream& err);
// The same for the search alone, into a description of the board.
bool LoadBoardFile(const std::string& path, std::istream& standardInput, BoardDescription& board, std::ostream& err);

// Reads a "K-L" argument whose columns must both lie within the board's
// layout; on a fault writes one line to err.
std::optional<ColumnMove> ReadMoveArgument(const std::string& text, const Board& board, std::ostream& err);

// Prints text for a one-line message: control characters become '?'.
std::string Printable(const std::string& text);

}  // namespace quibblo::board_tool
