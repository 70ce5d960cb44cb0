#pragma once

#include <array>
#include <vector>

#include "sim/Geometry.h"
#include "sim/Piece.h"

namespace quibblo::sim {

struct CellPos {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// What one clearing pass removed.
struct ClearPass {
    std::vector<CellPos> cleared;  // group members and the bubbles taken with them
    int groupPieces = 0;           // members of the cleared groups
    int bubbles = 0;               // bubbles taken with them
    int marked = 0;                // marked members among them
};

// The well of the demo game: 14 rows of up to 10 columns, pieces hanging
// from row 0. The rules here are written independently of the assistant's
// engine: groups are 4-connected same-kind pieces; a plain group of at least
// the minimum size clears with every bubble chain touching it; columns then
// close up towards row 0.
class Well {
public:
    Well() = default;
    Well(int columns, int minGroup);

    int Columns() const { return columns_; }
    int MinGroup() const { return minGroup_; }
    const Piece& At(int row, int column) const { return cells_[row][column]; }
    Piece& At(int row, int column) { return cells_[row][column]; }
    bool InBounds(int row, int column) const;

    // Pieces in the column (the column is assumed closed up).
    int Height(int column) const;
    int PieceCount() const;
    // Pieces in one row among the used columns.
    int RowCount(int row) const;

    // The 4-connected same-kind group of a piece, in depth-first order
    // visiting up, left, right, down; empty for an empty cell.
    std::vector<CellPos> Group(CellPos start) const;

    // Closes every column up towards row 0, keeping the order of its pieces.
    void CloseUp();
    // Finds and removes, in one scan of the well, every plain group that is
    // large enough, with the bubbles connected to it. Does not close up.
    ClearPass RemoveClearingGroups();
    // Inserts one new piece at the top of each used column, pushing the
    // column down. False, with nothing changed, when a column is full.
    bool PushRowFromTop(const std::vector<Piece>& row);

private:
    void BubbleChain(CellPos start, std::vector<CellPos>& chain) const;

    int columns_ = 8;
    int minGroup_ = 4;
    std::array<std::array<Piece, geo::kMaxColumns>, geo::kRows> cells_{};
};

}  // namespace quibblo::sim
