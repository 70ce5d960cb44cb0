#pragma once

#include <span>

#include "engine/Grid.h"
#include "engine/GroupLabels.h"
#include "engine/MoveMetrics.h"

namespace quibblo::grid_rules {

// The part of a layout the rules need: the columns in use and the smallest
// same-kind group that clears.
struct GridShape {
    int columns = kMaxColumns;
    int minGroup = 5;
};

// The lists the group rules fill while they work; reused between calls so
// that a search allocates once.
struct RuleScratch {
    CellList group;
    CellList bubbles;
    GroupLabels labels;
};

bool InBounds(const GridShape& shape, int r, int k);
// The first Empty cell of column k from row 0 down; nullptr when full.
Cell* FirstEmpty(Grid& grid, int k);
// The lowest piece of column k; nullptr when the column is empty.
Cell* TopPiece(Grid& grid, int k);

CellNeighbours Neighbours(const GridShape& shape, Grid& grid, const Cell& cell);
// Appends the 4-connected same-kind group of start to group, in depth-first
// order starting with start.
void SameKindGroup(const GridShape& shape, Grid& grid, const Cell& start, CellList& group);
// Appends start and every Bubble connected to it through Bubbles to chain.
void BubbleChain(const GridShape& shape, Grid& grid, const Cell& start, CellList& chain);
// Bubble runs above, left and right of each member.
int BubbleRunCount(const GridShape& shape, const Grid& grid, std::span<Cell* const> group);
// Empties a plain group of at least minGroup members and every Bubble chain
// touching it; sets markedOut when a member was marked.
bool RemoveGroup(const GridShape& shape, Grid& grid, std::span<Cell* const> group, bool& markedOut, CellList& bubbles);
// Lets the pieces of every column settle towards row 0, keeping their order.
void Compact(const GridShape& shape, Grid& grid);
void Renumber(const GridShape& shape, Grid& grid);
void CopyGrid(const GridShape& shape, Grid& target, const Grid& source);

// One scan of the grid in row order: records each cell's group size and
// bubble runs as the grid stands when the scan reaches it; with remove,
// empties each group that clears the moment it is reached. With measured,
// adds every group of at least minGroup to its cleared pieces and bubbles
// and notes a marked piece removed. The grid must be numbered. True when
// something was removed.
bool ClearingPass(const GridShape& shape, Grid& grid, bool remove, RuleScratch& scratch, MoveMetrics* measured);
// Renumbers the grid and records each cell's group size and bubble runs;
// with remove, empties every group that clears. True when something was
// removed.
bool Regroup(const GridShape& shape, Grid& grid, bool remove, RuleScratch& scratch);
// Settles the grid and clears groups until nothing more clears, as the game
// does after every change.
void Resolve(const GridShape& shape, Grid& grid, RuleScratch& scratch);

// Stacks group (or a Bubble source alone) into the target column from the
// landing cell target down, then compacts. False when target is nullptr or
// occupied, or the group would run past the last row.
bool ApplyMove(const GridShape& shape, Grid& grid, const Cell& source, const CellList& group, const Cell* target);
// ApplyMove on grid (a copy of the board), then the full cascade and its
// measurements.
bool SimulateMove(const GridShape& shape, Grid& grid, const Cell& source, const CellList& group, const Cell* target,
                  MoveMetrics& metrics, RuleScratch& scratch);

}  // namespace quibblo::grid_rules
