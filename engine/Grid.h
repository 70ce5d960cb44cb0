#pragma once

#include <array>

#include "engine/Cell.h"

namespace quibblo {

inline constexpr int kRows = 14;
inline constexpr int kMaxColumns = 10;

// One grid: 14 rows of 10 cells. Only the first `columns` cells of a row are
// in use. Pieces hang from row 0.
using GridRow = std::array<Cell, kMaxColumns>;
using Grid = std::array<GridRow, kRows>;

// The occupied neighbours of a cell: above, left, right, below, in that order.
struct CellNeighbours {
    std::array<Cell*, 4> cells{};
    int count = 0;

    Cell* const* begin() const { return cells.data(); }
    Cell* const* end() const { return cells.data() + count; }
};

}  // namespace quibblo
