#pragma once

#include "capture/KindTemplates.h"
#include "capture/PixelSource.h"
#include "engine/Cell.h"

namespace quibblo {

// Reads the piece drawn in one board cell whose top-left corner (the cell's
// sampling point) is at capture point (x, y). Tries, in order, the bubble and
// pair-kind templates, then for each plain colour its pinned, marked and
// plain pictures, then the colours' key pixels. Sets the cell's kind and, for
// the pinned and marked pictures, its pinned or marked flag (both flags are
// cleared first). False, with the kind Empty, when nothing matched.
bool ClassifyCell(Cell& cell, const KindTemplates& kindTemplates, const PixelSource& capture, int x, int y);

// Reads a loose piece of the click-mode round at capture point (x, y) by the
// colour triples of the plain colours. False, with the kind Empty, when none
// passes.
bool ClassifyLoosePiece(Cell& cell, const PixelSource& capture, int x, int y);

}  // namespace quibblo
