// The new rows the deep search deals: the layout's pieces in the game's
// proportions, the same rows for the same seed.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/NewRows.h"

namespace quibblo {
namespace {

// The defaults describe a cell that matched no encoding. The known flag tells that apart from a
// cell that really is empty.
struct Piece {
    PieceKind kind = PieceKind::Empty;
    bool marked = false;
    bool pinned = false;
    bool known = false;
};

// The piece an encoded cell holds: one of a kind's three encodings.
Piece Decode(std::uint8_t cell) {
    // Works backwards by encoding every kind as plain, marked and pinned until one equals the
    // cell. A cell both marked and pinned is not among the tries, so unless it shares another
    // encoding it comes back unknown and fails the test.
    for (int kind = 0; kind < kKindCount; ++kind) {
        for (const auto& [marked, pinned] : {std::pair{false, false}, {true, false}, {false, true}}) {
            if (PackedBoard::Encode(static_cast<PieceKind>(kind), marked, pinned) == cell) {
                return Piece{static_cast<PieceKind>(kind), marked, pinned, true};
            }
        }
    }
    return Piece{};
}

TEST(NewRows, DealtFromTheLayoutsPiecesInTheGamesProportions) {
    // With six columns this gives 24,000 pieces. A share of 0.05 then strays by about 0.0014, well
    // inside the 0.01 allowed, and the fixed seed makes each run identical.
    constexpr int kRowsDealt = 4000;
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.index);
        const std::vector<PackedBoard::Row> rows = DealRows(layout, 7, kRowsDealt);
        std::array<int, kKindCount> kinds{};
        int marked = 0;
        int pinned = 0;
        int plain = 0;
        for (const PackedBoard::Row& row : rows) {
            // Goes past the layout's own columns on purpose, to check that the unused ones stay
            // empty. Those are left out of the counts, so the number of empty cells must end at
            // exactly 0.
            for (int k = 0; k < kMaxColumns; ++k) {
                const Piece piece = Decode(row[static_cast<std::size_t>(k)]);
                ASSERT_TRUE(piece.known) << int{row[static_cast<std::size_t>(k)]};
                if (k >= layout.columns) {
                    EXPECT_EQ(piece.kind, PieceKind::Empty) << "a column the layout does not use";
                    continue;
                }
                ++kinds[static_cast<std::size_t>(piece.kind)];
                // Marks and pins are measured as shares of the plain pieces, not of all pieces.
                if (IsPlainKind(piece.kind)) {
                    ++plain;
                    marked += piece.marked ? 1 : 0;
                    pinned += piece.pinned ? 1 : 0;
                } else {
                    EXPECT_FALSE(piece.marked || piece.pinned) << "only plain pieces carry marks";
                }
            }
        }
        const double pieces = static_cast<double>(kRowsDealt) * layout.columns;
        EXPECT_EQ(kinds[static_cast<std::size_t>(PieceKind::Empty)], 0);
        EXPECT_NEAR(kinds[static_cast<std::size_t>(PieceKind::Bubble)] / pieces, 0.05, 0.01);
        const int pairs =
            kinds[static_cast<std::size_t>(PieceKind::StarOutline)] + kinds[static_cast<std::size_t>(PieceKind::Star)] +
            kinds[static_cast<std::size_t>(PieceKind::HeartOutline)] +
            kinds[static_cast<std::size_t>(PieceKind::Heart)] +
            kinds[static_cast<std::size_t>(PieceKind::FishOutline)] + kinds[static_cast<std::size_t>(PieceKind::Fish)];
        EXPECT_NEAR(pairs / pieces, 0.03, 0.01);
        // The layout's colours, evenly; no other.
        for (int colour = 0; colour < 6; ++colour) {
            // Relies on the colour kinds following Blue without a gap in the enum.
            const int count = kinds[static_cast<std::size_t>(PieceKind::Blue) + static_cast<std::size_t>(colour)];
            if (colour < layout.colours) {
                // Bubbles take 0.05 and pair pieces 0.03, which leaves 0.92 for the colours; with
                // four colours each gets 0.23.
                EXPECT_NEAR(count / pieces, 0.92 / layout.colours, 0.02) << "colour " << colour;
            } else {
                EXPECT_EQ(count, 0) << "colour " << colour;
            }
        }
        EXPECT_NEAR(marked / static_cast<double>(plain), 0.06, 0.01);
        if (layout.index >= kFirstLayoutWithPinnedPieces) {
            EXPECT_NEAR(pinned / static_cast<double>(plain), 0.04, 0.01);
        } else {
            EXPECT_EQ(pinned, 0);
        }
    }
}

TEST(NewRows, TheSameSeedDealsTheSameRows) {
    EXPECT_EQ(DealRows(kLayouts[4], 99, 5), DealRows(kLayouts[4], 99, 5));
    // Without this check, a dealer that ignored its seed would pass.
    EXPECT_NE(DealRows(kLayouts[4], 99, 5), DealRows(kLayouts[4], 100, 5));
}

}  // namespace
}  // namespace quibblo
