// Which cells form a group, which groups clear and what clears with them, and
// how the pieces settle afterwards.
#include <algorithm>
#include <array>

#include "engine/GridRules.h"

namespace quibblo::grid_rules {

namespace {

// A linear scan that serves as the visited check of both flood fills below. Without it two
// neighbouring cells of one group would recurse into each other endlessly.
bool ContainsSerial(const CellList& list, const Cell& cell) {
    return std::any_of(list.begin(), list.end(), [&cell](const Cell* c) { return c->SameCell(cell); });
}

// Row of the first Empty cell of column k, or kRows when the column is full.
int FirstEmptyRow(const Grid& grid, int k) {
    int r = 0;
    while (r < kRows && grid[r][k].kind != PieceKind::Empty) {
        ++r;
    }
    return r;
}

}  // namespace

bool InBounds(const GridShape& shape, int r, int k) { return r >= 0 && r < kRows && k >= 0 && k < shape.columns; }

Cell* FirstEmpty(Grid& grid, int k) {
    const int r = FirstEmptyRow(grid, k);
    return r < kRows ? &grid[r][k] : nullptr;
}

// Stops at the first gap and ignores pieces beyond it. With rows 0 to 2 filled, row 3 empty and
// row 4 filled, the result is row 2, so the column must be compacted for this to be its last
// piece. Null when row 0 is empty.
Cell* TopPiece(Grid& grid, int k) {
    const int r = FirstEmptyRow(grid, k);
    return r > 0 ? &grid[r - 1][k] : nullptr;
}

// Trusts cell.row and cell.column rather than the cell's address, so both must match its place in
// the grid. The pointers lead into grid and see later changes to it.
CellNeighbours Neighbours(const GridShape& shape, Grid& grid, const Cell& cell) {
    CellNeighbours result;
    const int r = cell.row;
    const int k = cell.column;
    // Above, left, right, below: this order fixes the order of group members.
    static constexpr std::array<std::array<int, 2>, 4> offsets{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
    for (const auto& [dr, dk] : offsets) {
        if (!InBounds(shape, r + dr, k + dk)) {
            continue;
        }
        Cell& neighbour = grid[r + dr][k + dk];
        if (neighbour.kind != PieceKind::Empty) {
            result.cells[result.count++] = &neighbour;
        }
    }
    return result;
}

// Depth-first fill that appends to group without clearing it, so the caller passes an empty list.
// Only the coordinates of start are used; the kind is read from grid.
void SameKindGroup(const GridShape& shape, Grid& grid, const Cell& start, CellList& group) {
    Cell& cell = grid[start.row][start.column];
    if (cell.kind == PieceKind::Empty) {
        return;
    }
    group.push_back(&cell);
    for (Cell* neighbour : Neighbours(shape, grid, cell)) {
        if (neighbour->kind == cell.kind && !ContainsSerial(group, *neighbour)) {
            SameKindGroup(shape, grid, *neighbour, group);
        }
    }
}

void BubbleChain(const GridShape& shape, Grid& grid, const Cell& start, CellList& chain) {
    Cell& cell = grid[start.row][start.column];
    if (cell.kind == PieceKind::Empty) {
        return;
    }
    // The start joins the chain whatever its kind, while the spread below takes only Bubbles. A
    // caller that wants just the Bubbles has to filter the start out.
    chain.push_back(&cell);
    for (Cell* neighbour : Neighbours(shape, grid, cell)) {
        if (neighbour->kind == PieceKind::Bubble && !ContainsSerial(chain, *neighbour)) {
            BubbleChain(shape, grid, *neighbour, chain);
        }
    }
}

// Adds up the unbroken lines of Bubbles above, left and right of each member; those below are not
// counted. A Bubble between two members counts from both sides: a group on (1,0), (0,0), (0,1),
// (0,2) and (1,2) around a Bubble at (1,1) gives 2.
int BubbleRunCount(const GridShape& shape, const Grid& grid, std::span<Cell* const> group) {
    const auto isBubble = [&grid](int r, int k) { return grid[r][k].kind == PieceKind::Bubble; };
    int count = 0;
    for (const Cell* member : group) {
        const int r = member->row;
        const int k = member->column;
        for (int up = r - 1; up >= 0 && isBubble(up, k); --up) {
            ++count;
        }
        for (int left = k - 1; left >= 0 && isBubble(r, left); --left) {
            ++count;
        }
        for (int right = k + 1; right < shape.columns && isBubble(r, right); ++right) {
            ++count;
        }
    }
    return count;
}

bool RemoveGroup(const GridShape& shape, Grid& grid, std::span<Cell* const> group, bool& markedOut, CellList& bubbles) {
    // The empty test must come first, because front() on an empty span is undefined.
    if (group.empty() || static_cast<int>(group.size()) < shape.minGroup || !IsPlainKind(group.front()->kind)) {
        return false;
    }
    for (const Cell* member : group) {
        Cell& cell = grid[member->row][member->column];
        if (cell.marked) {
            // Only ever raised, so one flag can gather hits over several removals.
            markedOut = true;
        }
        bubbles.clear();
        // The chain has to be collected while the member still holds its piece, since BubbleChain
        // returns nothing for an Empty start. Bubbles cleared for an earlier member are Empty by
        // now and are not collected again.
        BubbleChain(shape, grid, cell, bubbles);
        for (Cell* chained : bubbles) {
            if (chained->kind == PieceKind::Bubble) {
                chained->ResetContent();
            }
        }
        cell.ResetContent();
    }
    return true;
}

void Compact(const GridShape& shape, Grid& grid) {
    // Shared by all columns. The two scans together write exactly kRows - firstGap entries, the
    // same number that is copied back, so leftovers of an earlier column are never read.
    std::array<Cell, kRows> settled{};
    for (int k = 0; k < shape.columns; ++k) {
        const int firstGap = FirstEmptyRow(grid, k);
        int firstAfterGap = firstGap;
        while (firstAfterGap < kRows && grid[firstAfterGap][k].kind == PieceKind::Empty) {
            ++firstAfterGap;
        }
        // Also true for a full column, where firstGap is already kRows.
        if (firstAfterGap == kRows) {
            continue;  // already settled
        }
        // One stable pass: the pieces below the gap in their order, then the
        // empty cells in theirs.
        std::size_t count = 0;
        for (int r = firstGap; r < kRows; ++r) {
            if (grid[r][k].kind != PieceKind::Empty) {
                settled[count++].CopyContent(grid[r][k]);
            }
        }
        for (int r = firstGap; r < kRows; ++r) {
            if (grid[r][k].kind == PieceKind::Empty) {
                settled[count++].CopyContent(grid[r][k]);
            }
        }
        for (int r = firstGap; r < kRows; ++r) {
            // settled starts at 0 while the column resumes at firstGap, hence the shift. A column
            // A, Empty, B, Empty has firstGap 1; settled holds B, Empty, Empty, and the column
            // becomes A, B, Empty, Empty.
            grid[r][k].CopyContent(settled[static_cast<std::size_t>(r - firstGap)]);
        }
    }
}

void Renumber(const GridShape& shape, Grid& grid) {
    int serial = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            Cell& cell = grid[r][k];
            // Serials run row by row over the columns in play: with 8 columns, row 2, column 3
            // gets 2 * 8 + 3 = 19. They change meaning with the column count.
            cell.serial = serial++;
            cell.row = r;
            cell.column = k;
            cell.groupSize = 0;
        }
    }
}

// Columns from shape.columns on keep whatever target held before.
void CopyGrid(const GridShape& shape, Grid& target, const Grid& source) {
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            target[r][k] = source[r][k];
        }
    }
}

bool ClearingPass(const GridShape& shape, Grid& grid, bool remove, RuleScratch& scratch, MoveMetrics* measured) {
    GroupLabels& labels = scratch.labels;
    // Groups are labelled once, before anything clears, so removals in this pass neither split nor
    // join them. Pieces that come together by settling are found by the next pass.
    labels.Label(shape, grid);
    // A group's bubble runs change only when a removal empties Bubbles, so
    // each group's count is kept until the next removal.
    std::array<int, static_cast<std::size_t>(kRows) * kMaxColumns> runsOfGroup{};
    std::array<int, static_cast<std::size_t>(kRows) * kMaxColumns> runsCountedAt{};
    // removals starts at 0, so -1 makes each group's first lookup count. A group counted at 0 is
    // counted again once a removal has raised the counter to 1.
    runsCountedAt.fill(-1);
    int removals = 0;
    bool markedDiscarded = false;
    // RemoveGroup needs a flag to write to, so without metrics the hit goes to a local that is
    // dropped.
    bool& markedOut = measured != nullptr ? measured->markedHit : markedDiscarded;
    bool removed = false;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            Cell& cell = grid[r][k];
            const int label = labels.GroupOf(r, k);
            if (cell.kind == PieceKind::Empty || label == GroupLabels::kNone) {
                // Empty from the start, or emptied earlier in this pass.
                cell.groupSize = 0;
                cell.bubbleRuns = 0;
                continue;
            }
            const std::span<Cell* const> group = labels.Members(label);
            const auto slot = static_cast<std::size_t>(label);
            if (runsCountedAt[slot] != removals) {
                runsOfGroup[slot] = BubbleRunCount(shape, grid, group);
                runsCountedAt[slot] = removals;
            }
            cell.groupSize = static_cast<std::int32_t>(group.size());
            cell.bubbleRuns = runsOfGroup[slot];
            if (cell.groupSize < shape.minGroup) {
                continue;
            }
            if (measured != nullptr) {
                measured->cleared += cell.groupSize;
                measured->bubbles += cell.bubbleRuns;
            }
            // Removing a group at its first cell empties the later ones, which then take the Empty
            // branch above. A removed group of 3 is therefore measured once, as 3.
            if (remove && RemoveGroup(shape, grid, group, markedOut, scratch.bubbles)) {
                removed = true;
                ++removals;
            }
        }
    }
    return removed;
}

bool Regroup(const GridShape& shape, Grid& grid, bool remove, RuleScratch& scratch) {
    // Must run first: the pass finds neighbours and members through the row and column stored in
    // each cell.
    Renumber(shape, grid);
    return ClearingPass(shape, grid, remove, scratch, nullptr);
}

void Resolve(const GridShape& shape, Grid& grid, RuleScratch& scratch) {
    Compact(shape, grid);
    Regroup(shape, grid, false, scratch);
    // Each successful pass empties at least one cell and nothing refills the grid, so the loop
    // ends. The last pass removes nothing, which leaves group sizes and bubble runs describing the
    // final, settled board.
    while (Regroup(shape, grid, true, scratch)) {
        Compact(shape, grid);
        Regroup(shape, grid, false, scratch);
    }
}

}  // namespace quibblo::grid_rules
