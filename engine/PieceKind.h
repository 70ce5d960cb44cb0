#pragma once

#include <cstdint>

namespace quibblo {

// The 14 piece kinds. The enumerator value is the kind's index; each kind is
// identified on screen by its display colour (KindColour). A zeroed cell holds
// Empty.
enum class PieceKind : std::uint8_t {
    Empty = 0,
    StarOutline = 1,
    Blue = 2,
    Green = 3,
    Orange = 4,
    Purple = 5,
    Red = 6,
    Yellow = 7,
    Bubble = 8,
    HeartOutline = 9,
    FishOutline = 10,
    Fish = 11,
    Heart = 12,
    Star = 13,
};

inline constexpr int kKindCount = 14;

// The kind's display colour, 0x00BBGGRR (red in the low byte).
std::uint32_t KindColour(PieceKind kind);

// Blue, Green, Orange, Purple, Red and Yellow: the only kinds whose groups clear.
constexpr bool IsPlainKind(PieceKind kind) { return kind >= PieceKind::Blue && kind <= PieceKind::Yellow; }

// The six kinds of the three special pairs (star, heart and fish).
bool IsPairKind(PieceKind kind);

// The other member of a special pair; Empty for a kind that is not a pair kind.
PieceKind PairPartner(PieceKind kind);

}  // namespace quibblo
