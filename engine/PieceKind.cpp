/*
 * Answers questions about a piece kind: its colour from a table, its partner from a switch.
 * IsPairKind asks PairPartner, so the switch alone decides which kinds form pairs.
 */
#include "engine/PieceKind.h"

#include <array>

namespace quibblo {

namespace {

// Indexed by enumerator value, so the order must match PieceKind. Red is the low byte: 0x12A4FD is
// red 0xFD, green 0xA4, blue 0x12.
constexpr std::array<std::uint32_t, kKindCount> kKindColours{
    0xFFFFFF,  // Empty
    0x7E8400,  // StarOutline
    0xFDA413,  // Blue
    0x2CE413,  // Green
    0x12A4FD,  // Orange
    0xFB12D5,  // Purple
    0x0B0BD5,  // Red
    0x13EBFB,  // Yellow
    0xEAAF03,  // Bubble
    0xFFFF00,  // HeartOutline
    0x640000,  // FishOutline
    0xC80000,  // Fish
    0x9BFF00,  // Heart
    0x7E8464,  // Star
};

}  // namespace

// The index is not checked: kind must be below kKindCount.
std::uint32_t KindColour(PieceKind kind) { return kKindColours[static_cast<std::size_t>(kind)]; }

bool IsPairKind(PieceKind kind) { return PairPartner(kind) != PieceKind::Empty; }

PieceKind PairPartner(PieceKind kind) {
    switch (kind) {
        case PieceKind::StarOutline: return PieceKind::Star;
        case PieceKind::Star: return PieceKind::StarOutline;
        case PieceKind::HeartOutline: return PieceKind::Heart;
        case PieceKind::Heart: return PieceKind::HeartOutline;
        case PieceKind::FishOutline: return PieceKind::Fish;
        case PieceKind::Fish: return PieceKind::FishOutline;
        default: return PieceKind::Empty;
    }
}

}  // namespace quibblo
