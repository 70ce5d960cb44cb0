#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Layout.h"
#include "engine/MoveSearch.h"

namespace quibblo::test {

// A board in its initial state.
inline std::unique_ptr<Board> NewBoard() { return std::make_unique<Board>(); }

// The same-kind group of start on the board's layout, in the order the
// rules find it.
inline CellList GroupOf(const Board& board, Grid& grid, const Cell& start) {
    CellList group;
    grid_rules::SameKindGroup(board.Shape(), grid, start, group);
    return group;
}

// The board text of the given layout: the header lines, then the grid with
// the given top rows; the rows not given are empty.
inline std::string BoardTextOf(int layoutIndex, const std::vector<std::string>& topRows, const std::string& header) {
    const int columns = FindLayout(layoutIndex)->columns;
    std::string emptyRow;
    for (int k = 0; k < columns; ++k) {
        emptyRow += k == 0 ? "." : " .";
    }
    std::string text = "layout " + std::to_string(layoutIndex) + "\n" + header + "grid\n";
    for (int r = 0; r < kRows; ++r) {
        text += (r < static_cast<int>(topRows.size()) ? topRows[static_cast<std::size_t>(r)] : emptyRow) + "\n";
    }
    return text;
}

// A board of the given layout whose top rows are given; the rows not given
// are empty. Nothing is resolved.
inline std::unique_ptr<Board> MakeBoard(int layoutIndex, const std::vector<std::string>& topRows,
                                        const std::string& header = "") {
    auto board = std::make_unique<Board>();
    if (const auto error = LoadBoardText(BoardTextOf(layoutIndex, topRows, header), *board)) {
        ADD_FAILURE() << "fixture line " << error->line << ": " << error->message;
    }
    return board;
}

// The position the search takes for a board text: loaded and resolved.
inline SearchPosition ResolvedPosition(const std::string& text, const std::string& name) {
    BoardDescription board;
    if (const auto error = LoadBoardText(text, board)) {
        ADD_FAILURE() << name << " line " << error->line << ": " << error->message;
    }
    grid_rules::RuleScratch scratch;
    grid_rules::Resolve(board.position.shape, board.position.grid, scratch);
    return board.position;
}

// A board file of the tests' boards folder as the search takes it.
inline SearchPosition LoadBoardFixture(const std::string& name) {
    std::ifstream file(std::string(QUIBBLO_TEST_BOARDS) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return ResolvedPosition(text.str(), name);
}

// The grid's rows down to the last row that holds a piece.
// The move history as "k-l" texts, oldest first.
inline std::vector<std::string> HistoryText(const Board& board) {
    std::vector<std::string> text;
    for (const ColumnMove& move : board.moveHistory) {
        text.push_back(FormatMoveString(move));
    }
    return text;
}

inline std::vector<std::string> TopRows(const Board& board, const Grid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        rows.push_back(GridRowText(board, grid, r));
    }
    while (!rows.empty() && rows.back().find_first_not_of(". ") == std::string::npos) {
        rows.pop_back();
    }
    return rows;
}

// Simulates "move the top piece of column from onto column to" the way the
// search does: the group of the live top piece, onto a copy of the live grid.
inline bool SimulateColumns(Board& board, int from, int to, MoveMetrics& metrics) {
    Cell* source = grid_rules::TopPiece(board.liveGrid, from);
    Cell* target = grid_rules::FirstEmpty(board.liveGrid, to);
    if (source == nullptr) {
        return false;
    }
    const CellList group = GroupOf(board, board.liveGrid, *source);
    grid_rules::CopyGrid(board.Shape(), board.stagingGrid, board.liveGrid);
    grid_rules::RuleScratch scratch;
    return grid_rules::SimulateMove(board.Shape(), board.stagingGrid, *source, group, target, metrics, scratch);
}

}  // namespace quibblo::test
