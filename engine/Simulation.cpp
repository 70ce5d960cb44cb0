// How a move changes a grid, the cascade that follows and its measurements,
// and the resolution of the live grid.
#include <algorithm>
#include <array>

#include "engine/Board.h"

namespace quibblo {

bool Board::ApplyMove(Grid& grid, const Cell& source, const CellList& group, const Cell* target)
{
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
    if (landingRow + count - 1 >= rows) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Cell moved = *group[static_cast<std::size_t>(i)];
        grid[landingRow + i][landingColumn].CopyContent(moved);
        grid[moved.row][moved.column].ResetContent();
    }
    Compact(grid);
    return true;
}

bool Board::SimulateMove(Grid& grid, const Cell& source, const CellList& group, const Cell* target,
                         MoveMetrics& metrics)
{
    metrics = MoveMetrics{};
    if (target == nullptr) {
        return false;
    }
    const int landingRow = target->row;
    const int landingColumn = target->column;
    if (!ApplyMove(grid, source, group, target)) {
        return false;
    }
    Renumber(grid);

    groupScratch.clear();
    SameKindGroup(grid, grid[landingRow][landingColumn]);
    std::array<bool, kMaxColumns> spanned{};
    for (const Cell* member : groupScratch) {
        spanned[static_cast<std::size_t>(member->column)] = true;
    }
    metrics.spread = static_cast<std::int32_t>(std::count(spanned.begin(), spanned.end(), true));

    // Cascade: a group is removed the moment a pass finds it; groups that
    // form only after the pieces settle are found by the next pass.
    bool removed = true;
    while (removed) {
        removed = false;
        for (int r = 0; r < rows; ++r) {
            for (int k = 0; k < columns; ++k) {
                Cell& cell = grid[r][k];
                groupScratch.clear();
                SameKindGroup(grid, cell);
                cell.groupSize = static_cast<std::int32_t>(groupScratch.size());
                cell.bubbleRuns = BubbleRunCount(grid, groupScratch);
                if (cell.groupSize >= minGroup) {
                    metrics.cleared += cell.groupSize;
                    metrics.bubbles += cell.bubbleRuns;
                    if (RemoveGroup(grid, groupScratch, metrics.markedHit)) {
                        removed = true;
                    }
                }
            }
        }
        if (removed) {
            Compact(grid);
        }
    }

    if (metrics.cleared == 0) {
        if (const Cell* top = TopPiece(grid, landingColumn)) {
            metrics.cleared = top->groupSize;
            metrics.bubbles += top->bubbleRuns;
        }
        groupScratch.clear();
        SameKindGroup(grid, grid[landingRow][landingColumn]);
        if (std::any_of(groupScratch.begin(), groupScratch.end(), [](const Cell* c) { return c->marked; })) {
            metrics.markedHit = true;
        }
    }

    for (int k = 0; k < columns; ++k) {
        int pieces = 0;
        for (int r = 0; r < rows; ++r) {
            if (grid[r][k].kind != PieceKind::Empty) {
                ++pieces;
            }
        }
        if (pieces == rows) {
            metrics.height = rows;
            break;
        }
        metrics.height = std::max(metrics.height, pieces);
    }
    return true;
}

bool Board::RegroupLive(bool remove)
{
    Renumber(liveGrid);
    bool removed = false;
    bool markedDiscarded = false;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            Cell& cell = liveGrid[r][k];
            groupScratch.clear();
            SameKindGroup(liveGrid, cell);
            cell.groupSize = static_cast<std::int32_t>(groupScratch.size());
            cell.bubbleRuns = BubbleRunCount(liveGrid, groupScratch);
            if (remove && RemoveGroup(liveGrid, groupScratch, markedDiscarded)) {
                removed = true;
            }
        }
    }
    return removed;
}

bool Board::SettleLive()
{
    Compact(liveGrid);
    return RegroupLive(false);
}

void Board::ResolveLive()
{
    SettleLive();
    while (RegroupLive(true)) {
        SettleLive();
    }
}

}  // namespace quibblo
