#pragma once

#include <cstdint>

#include "engine/PieceKind.h"

namespace quibblo {

// The pause that follows a move dropping one member of a special pair onto
// the other: 500 ms for the star pair, 1000 ms for the heart pair, 500 ms for
// the fish pair (which counts only while an edge marker shows); 0 when the
// two kinds are no such pair.
std::int32_t SpecialPairPause(PieceKind moving, PieceKind below, bool fishPairEnabled);

}  // namespace quibblo
