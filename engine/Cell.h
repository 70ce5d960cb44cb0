#pragma once

#include <cstdint>
#include <vector>

#include "engine/PieceKind.h"

namespace quibblo {

// One board position. serial, row and column are the position; the other
// fields are the content. Moves, compaction and simulation move contents
// between positions and never change positions. A new Cell is all zero.
struct Cell {
    std::int32_t serial = 0;  // r * columns + k over the used columns; identity for membership tests
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t groupSize = 0;  // size of the cell's same-kind group at the last group scan
    PieceKind kind = PieceKind::Empty;
    std::int32_t bubbleRuns = 0;  // bubble-run count of that group at the last scan
    bool marked = false;          // the piece carries a marker
    bool pinned = false;          // the piece may not be picked up
    std::int32_t pixelX = 0;      // game-area point of a loose piece (click mode only)
    std::int32_t pixelY = 0;

    // Empties the content; the position stays.
    void ResetContent();
    void CopyContent(const Cell& from);
    void SwapContent(Cell& other);
    bool SameCell(const Cell& other) const { return serial == other.serial; }
};

// References to cells of one grid, e.g. a group in flood-fill order.
using CellList = std::vector<Cell*>;

}  // namespace quibblo
