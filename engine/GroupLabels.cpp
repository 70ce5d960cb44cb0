/*
 * Sweeps the grid in row order and fills breadth-first from each occupied cell without a label.
 * Groups are numbered from 0 by their first cell, with members back to back in one array of
 * pointers into the given grid.
 */
#include "engine/GroupLabels.h"

#include "engine/GridRules.h"

namespace quibblo::grid_rules {

void GroupLabels::Label(const GridShape& shape, Grid& grid) {
    for (auto& row : labels_) {
        row.fill(kNone);
    }
    std::size_t filled = 0;
    std::int16_t groups = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            Cell& seed = grid[r][k];
            if (seed.kind == PieceKind::Empty || labels_[r][k] != kNone) {
                continue;
            }
            // The members list doubles as the queue of the fill: members
            // found but not yet expanded lie between next and filled.
            starts_[static_cast<std::size_t>(groups)] = static_cast<std::int16_t>(filled);
            labels_[r][k] = groups;
            members_[filled++] = &seed;
            for (std::size_t next = static_cast<std::size_t>(starts_[static_cast<std::size_t>(groups)]); next < filled;
                 ++next) {
                for (Cell* neighbour : Neighbours(shape, grid, *members_[next])) {
                    std::int16_t& label = labels_[neighbour->row][neighbour->column];
                    if (neighbour->kind == seed.kind && label == kNone) {
                        // Labelled when queued, not when expanded, so a cell reached from two
                        // sides enters members_ once.
                        label = groups;
                        members_[filled++] = neighbour;
                    }
                }
            }
            ++groups;
        }
    }
    // Closes the last group, as Members reads one start past it: groups of 3 and 2 give 0, 3, 5.
    starts_[static_cast<std::size_t>(groups)] = static_cast<std::int16_t>(filled);
}

}  // namespace quibblo::grid_rules
