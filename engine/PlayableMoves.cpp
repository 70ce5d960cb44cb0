/*
 * Scores a cascade by counting the board's pieces before and after each clearing pass, so the
 * points follow from what vanished and not from the groups themselves.
 */
#include "engine/PlayableMoves.h"

namespace quibblo {

namespace {

constexpr int kPiecePoints = 10;
constexpr int kBubblePoints = 20;
constexpr int kMarkedPoints = 100;

struct Tally {
    int plain = 0;
    int bubbles = 0;
    int marked = 0;
};

Tally Count(const grid_rules::GridShape& shape, const Grid& grid) {
    Tally tally;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            const Cell& cell = grid[r][k];
            tally.plain += IsPlainKind(cell.kind) ? 1 : 0;
            tally.bubbles += cell.kind == PieceKind::Bubble ? 1 : 0;
            // Counted on top of the cell's kind, so a marked piece earns both amounts.
            tally.marked += cell.marked ? 1 : 0;
        }
    }
    return tally;
}

}  // namespace

int CascadePoints(const grid_rules::GridShape& shape, Grid& grid, grid_rules::RuleScratch& scratch,
                  MoveMetrics& metrics) {
    int points = 0;
    Tally before = Count(shape, grid);
    for (int pass = 1; grid_rules::ClearingPass(shape, grid, true, scratch, &metrics); ++pass) {
        grid_rules::Compact(shape, grid);
        const Tally after = Count(shape, grid);
        // Only plain pieces are multiplied by the pass: three gone in pass 1, then four and a
        // bubble in pass 2, give 30 + 80 + 20 = 130.
        points += (before.plain - after.plain) * kPiecePoints * pass +
                  (before.bubbles - after.bubbles) * kBubblePoints + (before.marked - after.marked) * kMarkedPoints;
        before = after;
    }
    return points;
}

}  // namespace quibblo
