/*
 * Confirms that two kinds are partners, then picks the pause by the moving one alone.
 */
#include "engine/SpecialPairs.h"

namespace quibblo {

std::int32_t SpecialPairPause(PieceKind moving, PieceKind below, bool fishPairEnabled) {
    if (!IsPairKind(moving) || PairPartner(moving) != below) {
        return 0;
    }
    switch (moving) {
        case PieceKind::StarOutline:
        case PieceKind::Star: return 500;
        case PieceKind::HeartOutline:
        case PieceKind::Heart: return 1000;
        // With the flag off even matched partners give 0, which ForEachPlayableMove treats as an
        // ordinary stacking move.
        default: return fishPairEnabled ? 500 : 0;
    }
}

}  // namespace quibblo
