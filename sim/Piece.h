#pragma once

#include <cstdint>

namespace quibblo::sim {

// What can sit in a cell of the demo game.
enum class Kind : std::uint8_t {
    Empty,
    Blue,
    Green,
    Orange,
    Purple,
    Red,
    Yellow,
    Bubble,
    StarOutline,
    Star,
    HeartOutline,
    Heart,
    FishOutline,
    Fish,
};

inline constexpr int kKindCount = 14;
inline constexpr int kPlainCount = 6;

constexpr bool IsPlain(Kind k) { return k >= Kind::Blue && k <= Kind::Yellow; }
constexpr bool IsPairKind(Kind k) { return k >= Kind::StarOutline && k <= Kind::Fish; }

// The partner of a pair kind (StarOutline <-> Star, and so on); Empty otherwise.
constexpr Kind PartnerOf(Kind k) {
    switch (k) {
        case Kind::StarOutline: return Kind::Star;
        case Kind::Star: return Kind::StarOutline;
        case Kind::HeartOutline: return Kind::Heart;
        case Kind::Heart: return Kind::HeartOutline;
        case Kind::FishOutline: return Kind::Fish;
        case Kind::Fish: return Kind::FishOutline;
        default: return Kind::Empty;
    }
}

constexpr bool IsFishKind(Kind k) { return k == Kind::FishOutline || k == Kind::Fish; }

// One piece: its kind and the two marks a plain piece can carry. Marked
// pieces score a bonus when they clear; pinned pieces cannot be picked up.
struct Piece {
    Kind kind = Kind::Empty;
    bool marked = false;
    bool pinned = false;
    friend bool operator==(const Piece&, const Piece&) = default;
};

const char* KindName(Kind k);

}  // namespace quibblo::sim
