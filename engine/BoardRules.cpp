// The Board's grid rules, on its layout and its own scratch lists, and the
// resolution of the live grid.
#include "engine/Board.h"

namespace quibblo {

// Built from columns and minGroup on each call, so the rules follow a SetLayout at once.
grid_rules::GridShape Board::Shape() const { return grid_rules::GridShape{columns, minGroup}; }

Cell* Board::FirstEmpty(Grid& grid, int k) const { return grid_rules::FirstEmpty(grid, k); }

Cell* Board::TopPiece(Grid& grid, int k) const { return grid_rules::TopPiece(grid, k); }

CellNeighbours Board::Neighbours(Grid& grid, const Cell& cell) const {
    return grid_rules::Neighbours(Shape(), grid, cell);
}

// The group is left in scratch.group instead of being returned; read it there before another rule
// uses the same list.
void Board::SameKindGroup(Grid& grid, const Cell& start) {
    grid_rules::SameKindGroup(Shape(), grid, start, scratch.group);
}

void Board::BubbleChain(Grid& grid, const Cell& start) {
    grid_rules::BubbleChain(Shape(), grid, start, scratch.bubbles);
}

int Board::BubbleRunCount(const Grid& grid, const CellList& group) const {
    return grid_rules::BubbleRunCount(Shape(), grid, group);
}

// scratch.bubbles goes in as working space, so a chain that BubbleChain left there may be gone
// afterwards, and group should be a different list.
bool Board::RemoveGroup(Grid& grid, const CellList& group, bool& markedOut) {
    return grid_rules::RemoveGroup(Shape(), grid, group, markedOut, scratch.bubbles);
}

void Board::Compact(Grid& grid) const { grid_rules::Compact(Shape(), grid); }

void Board::Renumber(Grid& grid) const { grid_rules::Renumber(Shape(), grid); }

void Board::CopyGrid(Grid& target, const Grid& source) const { grid_rules::CopyGrid(Shape(), target, source); }

bool Board::ApplyMove(Grid& grid, const Cell& source, const CellList& group, const Cell* target) {
    return grid_rules::ApplyMove(Shape(), grid, source, group, target);
}

// Hands over the whole of scratch, so rely on neither scratch.group nor scratch.bubbles after the
// call.
bool Board::SimulateMove(Grid& grid, const Cell& source, const CellList& group, const Cell* target,
                         MoveMetrics& metrics) {
    return grid_rules::SimulateMove(Shape(), grid, source, group, target, metrics, scratch);
}

bool Board::RegroupLive(bool remove) { return grid_rules::Regroup(Shape(), liveGrid, remove, scratch); }

// Compacting comes first because pieces get new neighbours when gaps close, and groups depend on
// neighbours. With remove false, the regrouping is asked to take nothing off the grid.
bool Board::SettleLive() {
    Compact(liveGrid);
    return RegroupLive(false);
}

void Board::ResolveLive() { grid_rules::Resolve(Shape(), liveGrid, scratch); }

}  // namespace quibblo
