// Which cells form a group, which groups clear and what clears with them, and
// how the pieces settle afterwards.
#include <algorithm>
#include <array>

#include "engine/Board.h"

namespace quibblo {

namespace {

bool ContainsSerial(const CellList& list, const Cell& cell)
{
    return std::any_of(list.begin(), list.end(), [&cell](const Cell* c) { return c->SameCell(cell); });
}

}  // namespace

CellNeighbours Board::Neighbours(Grid& grid, const Cell& cell) const
{
    CellNeighbours result;
    const int r = cell.row;
    const int k = cell.column;
    // Above, left, right, below: this order fixes the order of group members.
    static constexpr std::array<std::array<int, 2>, 4> offsets{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
    for (const auto& [dr, dk] : offsets) {
        if (!InBounds(r + dr, k + dk)) {
            continue;
        }
        Cell& neighbour = grid[r + dr][k + dk];
        if (neighbour.kind != PieceKind::Empty) {
            result.cells[result.count++] = &neighbour;
        }
    }
    return result;
}

void Board::SameKindGroup(Grid& grid, const Cell& start)
{
    Cell& cell = grid[start.row][start.column];
    if (cell.kind == PieceKind::Empty) {
        return;
    }
    groupScratch.push_back(&cell);
    for (Cell* neighbour : Neighbours(grid, cell)) {
        if (neighbour->kind == cell.kind && !ContainsSerial(groupScratch, *neighbour)) {
            SameKindGroup(grid, *neighbour);
        }
    }
}

void Board::BubbleChain(Grid& grid, const Cell& start)
{
    Cell& cell = grid[start.row][start.column];
    if (cell.kind == PieceKind::Empty) {
        return;
    }
    bubbleScratch.push_back(&cell);
    for (Cell* neighbour : Neighbours(grid, cell)) {
        if (neighbour->kind == PieceKind::Bubble && !ContainsSerial(bubbleScratch, *neighbour)) {
            BubbleChain(grid, *neighbour);
        }
    }
}

int Board::BubbleRunCount(const Grid& grid, const CellList& group) const
{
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
        for (int right = k + 1; right < columns && isBubble(r, right); ++right) {
            ++count;
        }
    }
    return count;
}

bool Board::RemoveGroup(Grid& grid, const CellList& group, bool& markedOut)
{
    if (group.empty() || group.size() < minGroup || !IsPlainKind(group.front()->kind)) {
        return false;
    }
    for (const Cell* member : group) {
        Cell& cell = grid[member->row][member->column];
        if (cell.marked) {
            markedOut = true;
        }
        bubbleScratch.clear();
        BubbleChain(grid, cell);
        for (Cell* chained : bubbleScratch) {
            if (chained->kind == PieceKind::Bubble) {
                chained->ResetContent();
            }
        }
        cell.ResetContent();
    }
    return true;
}

void Board::Compact(Grid& grid) const
{
    for (int pass = 0; pass < rows; ++pass) {
        for (int r = 0; r + 1 < rows; ++r) {
            for (int k = 0; k < columns; ++k) {
                Cell& upper = grid[r][k];
                Cell& lower = grid[r + 1][k];
                if (upper.kind == PieceKind::Empty && lower.kind != PieceKind::Empty) {
                    upper.SwapContent(lower);
                }
            }
        }
    }
}

void Board::Renumber(Grid& grid) const
{
    int serial = 0;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            Cell& cell = grid[r][k];
            cell.serial = serial++;
            cell.row = r;
            cell.column = k;
            cell.groupSize = 0;
        }
    }
}

void Board::CopyGrid(Grid& target, const Grid& source) const
{
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            target[r][k] = source[r][k];
        }
    }
}

}  // namespace quibblo
