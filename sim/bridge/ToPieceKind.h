#pragma once

#include "engine/PieceKind.h"
#include "sim/Piece.h"

namespace quibblo {

// The assistant's kind for a kind of the demo game. Header-only so that the
// demo game itself never links the engine; tests and tools that hold both
// include it.
constexpr PieceKind ToPieceKind(sim::Kind kind) {
    switch (kind) {
        case sim::Kind::Empty: return PieceKind::Empty;
        case sim::Kind::Blue: return PieceKind::Blue;
        case sim::Kind::Green: return PieceKind::Green;
        case sim::Kind::Orange: return PieceKind::Orange;
        case sim::Kind::Purple: return PieceKind::Purple;
        case sim::Kind::Red: return PieceKind::Red;
        case sim::Kind::Yellow: return PieceKind::Yellow;
        case sim::Kind::Bubble: return PieceKind::Bubble;
        case sim::Kind::StarOutline: return PieceKind::StarOutline;
        case sim::Kind::Star: return PieceKind::Star;
        case sim::Kind::HeartOutline: return PieceKind::HeartOutline;
        case sim::Kind::Heart: return PieceKind::Heart;
        case sim::Kind::FishOutline: return PieceKind::FishOutline;
        case sim::Kind::Fish: return PieceKind::Fish;
    }
    return PieceKind::Empty;
}

}  // namespace quibblo
