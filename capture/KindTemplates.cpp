/*
 * Maps each piece kind to its bitmap resource and loads the templates into an array indexed by the
 * kind's numeric value.
 */
#include "capture/KindTemplates.h"

namespace quibblo {

int KindTemplateResource(PieceKind kind) {
    switch (kind) {
        case PieceKind::Empty: return 0;
        case PieceKind::StarOutline: return 165;
        case PieceKind::Blue: return 141;
        case PieceKind::Green: return 142;
        case PieceKind::Orange: return 144;
        case PieceKind::Purple: return 143;
        case PieceKind::Red: return 145;
        case PieceKind::Yellow: return 146;
        case PieceKind::Bubble: return 160;
        case PieceKind::HeartOutline: return 161;
        case PieceKind::FishOutline: return 172;
        case PieceKind::Fish: return 169;
        case PieceKind::Heart: return 162;
        case PieceKind::Star: return 164;
    }
    // Reached only by a value outside the listed kinds, which is then treated like Empty.
    return 0;
}

KindTemplates LoadKindTemplates() {
    KindTemplates templates;
    // Index 0 keeps its default buffer. The cast below relies on the kinds being numbered without
    // gaps up to kKindCount - 1.
    for (int index = 1; index < kKindCount; ++index) {
        templates[static_cast<std::size_t>(index)].LoadFromResource(
            KindTemplateResource(static_cast<PieceKind>(index)));
    }
    return templates;
}

}  // namespace quibblo
