#pragma once

#include <array>

#include "capture/PixelBuffer.h"
#include "engine/PieceKind.h"

namespace quibblo {

// One recognition template per piece kind, indexed by the kind; Empty has
// none (an empty bitmap, which never matches). Loaded once with the Board.
using KindTemplates = std::array<PixelBuffer, kKindCount>;

// The bitmap resource of each kind's template; 0 for Empty.
int KindTemplateResource(PieceKind kind);

// Loads every kind's template; one that cannot be loaded stays empty.
KindTemplates LoadKindTemplates();

}  // namespace quibblo
