#include "engine/Board.h"

#include "engine/Layout.h"

namespace quibblo {

Board::Board() {
    // Every live cell starts Empty and knows its position, so the group rules
    // work on it before the first read renumbers the grid.
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < kMaxColumns; ++k) {
            Cell& cell = liveGrid[r][k];
            cell.ResetContent();
            cell.serial = r * kMaxColumns + k;
            cell.row = r;
            cell.column = k;
        }
    }
}

bool Board::SetLayout(int index) {
    const auto layout = FindLayout(index);
    if (!layout) {
        return false;
    }
    layoutIndex = layout->index;
    minGroup = layout->minGroup;
    columns = layout->columns;
    boardLeft = layout->boardLeft;
    return true;
}

void Board::ResetHints() {
    sourceHint = platform::Point{-1, -1};
    targetHint = platform::Point{-1, -1};
}

}  // namespace quibblo
