/*
 * Deals rows of encoded cells from a seeded generator. DealRows fills row after row, column 0
 * first, and every cell draws from the same RowDice, so adding, dropping or reordering a draw
 * shifts what later cells get for the same seed.
 */
#include "engine/NewRows.h"

#include <array>

namespace quibblo {

namespace {

constexpr std::array<PieceKind, 6> kPairPieces{PieceKind::StarOutline, PieceKind::Star,        PieceKind::HeartOutline,
                                               PieceKind::Heart,       PieceKind::FishOutline, PieceKind::Fish};

// SplitMix64: small, fast and the same everywhere.
class RowDice {
public:
    explicit RowDice(std::uint64_t seed) : state_(seed) {}

    // bound must be positive; the result runs from 0 to bound - 1.
    int Below(int bound) {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t state_;
};

std::uint8_t DealPiece(const Layout& layout, RowDice& dice) {
    const int roll = dice.Below(100);
    // One roll is cut into adjacent ranges: 0 to 4 is a bubble, 5 to 7 a pair piece, 8 to 99 a
    // plain piece.
    if (roll < kNewRowBubblePercent) {
        return PackedBoard::Encode(PieceKind::Bubble, false, false);
    }
    if (roll < kNewRowBubblePercent + kNewRowPairPercent) {
        return PackedBoard::Encode(kPairPieces[static_cast<std::size_t>(dice.Below(6))], false, false);
    }
    // Relies on the plain kinds being numbered without gaps from Blue: with 6 colours the highest
    // draw, 5, gives Yellow.
    const auto kind = static_cast<PieceKind>(static_cast<int>(PieceKind::Blue) + dice.Below(layout.colours));
    const int mark = dice.Below(100);
    const bool marked = mark < kNewRowMarkedPercent;
    const bool pinned =
        !marked && mark < kNewRowMarkedPercent + kNewRowPinnedPercent && layout.index >= kFirstLayoutWithPinnedPieces;
    return PackedBoard::Encode(kind, marked, pinned);
}

}  // namespace

std::vector<PackedBoard::Row> DealRows(const Layout& layout, std::uint64_t seed, int count) {
    RowDice dice(seed);
    std::vector<PackedBoard::Row> rows(static_cast<std::size_t>(count));
    for (PackedBoard::Row& row : rows) {
        for (int k = 0; k < layout.columns; ++k) {
            row[static_cast<std::size_t>(k)] = DealPiece(layout, dice);
        }
    }
    return rows;
}

}  // namespace quibblo
