// How a move changes a grid, and the cascade that follows with its
// measurements.
#include <algorithm>
#include <array>

#include "engine/GridRules.h"

namespace quibblo::grid_rules {

// Both refusals come before the first write, so false means the grid is unchanged. source and
// group may point into this grid or into the one it was copied from: cells are written by
// position, not through those pointers.
bool ApplyMove(const GridShape& shape, Grid& grid, const Cell& source, const CellList& group, const Cell* target) {
    if (target == nullptr || target->kind != PieceKind::Empty) {
        return false;
    }
    const int landingRow = target->row;
    const int landingColumn = target->column;
    if (source.kind == PieceKind::Bubble) {
        // A Bubble moves alone, whatever touches it, and nothing settles.
        const Cell moved = source;
        grid[landingRow][landingColumn].CopyContent(moved);
        grid[moved.row][moved.column].ResetContent();
        return true;
    }
    const int count = static_cast<int>(group.size());
    // The last member lands at landingRow + count - 1: three pieces landing at row 2 fill rows 2
    // to 4.
    if (landingRow + count - 1 >= kRows) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Cell moved = *group[static_cast<std::size_t>(i)];
        grid[landingRow + i][landingColumn].CopyContent(moved);
        grid[moved.row][moved.column].ResetContent();
    }
    // The group may have left gaps in several columns, which close only now that every member has
    // been moved by its old position.
    Compact(shape, grid);
    return true;
}

// Metrics are reset even when the move is refused; on success the grid is left as the cascade
// ends.
bool SimulateMove(const GridShape& shape, Grid& grid, const Cell& source, const CellList& group, const Cell* target,
                  MoveMetrics& metrics, RuleScratch& scratch) {
    metrics = MoveMetrics{};
    if (target == nullptr) {
        return false;
    }
    const int landingRow = target->row;
    const int landingColumn = target->column;
    if (!ApplyMove(shape, grid, source, group, target)) {
        return false;
    }
    Renumber(shape, grid);

    CellList& found = scratch.group;
    found.clear();
    SameKindGroup(shape, grid, grid[landingRow][landingColumn], found);
    // Spread is the number of different columns the joined group touches: members in columns 2, 2
    // and 3 give 2. It is taken before the cascade, which may remove the group.
    std::array<bool, kMaxColumns> spanned{};
    for (const Cell* member : found) {
        spanned[static_cast<std::size_t>(member->column)] = true;
    }
    metrics.spread = static_cast<std::int32_t>(std::count(spanned.begin(), spanned.end(), true));

    // Cascade: a group is removed the moment a pass finds it; groups that
    // form only after the pieces settle are found by the next pass.
    while (ClearingPass(shape, grid, true, scratch, &metrics)) {
        Compact(shape, grid);
    }

    // With nothing cleared, this field holds the size of the group at the top of the landing
    // column instead, so a value above 0 does not prove that pieces left the board.
    if (metrics.cleared == 0) {
        if (const Cell* top = TopPiece(grid, landingColumn)) {
            metrics.cleared = top->groupSize;
            metrics.bubbles += top->bubbleRuns;
        }
        found.clear();
        SameKindGroup(shape, grid, grid[landingRow][landingColumn], found);
        if (std::any_of(found.begin(), found.end(), [](const Cell* c) { return c->marked; })) {
            metrics.markedHit = true;
        }
    }

    // Height is the piece count of the fullest column: 2, 4 and 3 give 4. A full column ends the
    // scan, as none can be higher.
    for (int k = 0; k < shape.columns; ++k) {
        int pieces = 0;
        for (int r = 0; r < kRows; ++r) {
            if (grid[r][k].kind != PieceKind::Empty) {
                ++pieces;
            }
        }
        if (pieces == kRows) {
            metrics.height = kRows;
            break;
        }
        metrics.height = std::max(metrics.height, pieces);
    }
    return true;
}

}  // namespace quibblo::grid_rules
