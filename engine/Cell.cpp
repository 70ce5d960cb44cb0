/*
 * Resets, copies and swaps a cell's content field by field, leaving serial, row and column alone.
 * A new content field must be added to all three methods, or it stays behind when a piece moves.
 */
#include "engine/Cell.h"

#include <utility>

namespace quibblo {

void Cell::ResetContent() {
    groupSize = 0;
    kind = PieceKind::Empty;
    bubbleRuns = 0;
    marked = false;
    pinned = false;
    pixelX = 0;
    pixelY = 0;
}

void Cell::CopyContent(const Cell& from) {
    groupSize = from.groupSize;
    kind = from.kind;
    bubbleRuns = from.bubbleRuns;
    marked = from.marked;
    pinned = from.pinned;
    pixelX = from.pixelX;
    pixelY = from.pixelY;
}

void Cell::SwapContent(Cell& other) {
    std::swap(groupSize, other.groupSize);
    std::swap(kind, other.kind);
    std::swap(bubbleRuns, other.bubbleRuns);
    std::swap(marked, other.marked);
    std::swap(pinned, other.pinned);
    std::swap(pixelX, other.pixelX);
    std::swap(pixelY, other.pixelY);
}

}  // namespace quibblo
