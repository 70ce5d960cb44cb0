/*
 * Checks the rules of the well on small boards written as text, one string to a row with row 0 at
 * the top. Removing groups, closing the gaps and pushing in a new row are separate calls on Well,
 * so a test can look at the board between them. RemoveClearingGroups empties cells where they are,
 * and CloseUp is what then moves the pieces up.
 */
#include "sim/Well.h"

#include <gtest/gtest.h>

namespace quibblo::sim {
namespace {

// Builds a well from text rows, top row first: B G O P R Y plain colours,
// o bubble, s/S star outline/star, . empty.
Well MakeWell(int columns, int minGroup, std::initializer_list<const char*> rows) {
    Well w(columns, minGroup);
    int r = 0;
    for (const char* row : rows) {
        // Characters past the column count are ignored, and a shorter string leaves the rest of
        // its row as the new well had it.
        for (int k = 0; row[k] != '\0' && k < columns; ++k) {
            Kind kind = Kind::Empty;
            switch (row[k]) {
                case 'B': kind = Kind::Blue; break;
                case 'G': kind = Kind::Green; break;
                case 'O': kind = Kind::Orange; break;
                case 'P': kind = Kind::Purple; break;
                case 'R': kind = Kind::Red; break;
                case 'Y': kind = Kind::Yellow; break;
                case 'o': kind = Kind::Bubble; break;
                case 's': kind = Kind::StarOutline; break;
                case 'S': kind = Kind::Star; break;
                default: break;
            }
            w.At(r, k).kind = kind;
        }
        ++r;
    }
    return w;
}

TEST(WellTest, GroupIsFourConnectedInDepthFirstOrderUpLeftRightDown) {
    const Well w = MakeWell(4, 3, {"BB.B", "RB.R", "BBR."});
    const std::vector<CellPos> group = w.Group({2, 1});
    // From (2,1): up (1,1), then from there up (0,1), left (0,0); back at
    // (2,1): left (2,0). (0,3) touches only diagonally-separated cells.
    const std::vector<CellPos> expected{{2, 1}, {1, 1}, {0, 1}, {0, 0}, {2, 0}};
    EXPECT_EQ(group, expected);
    // The empty cells (0,2) and (1,2) touch, yet an empty cell has no group.
    EXPECT_TRUE(w.Group({1, 2}).empty());
}

TEST(WellTest, PlainGroupClearsAtTheMinimumAndNotBelow) {
    Well below = MakeWell(4, 4, {"RRR.", "GGGG"});
    const ClearPass none = below.RemoveClearingGroups();
    // Only the four greens count: the three reds are one short of the minimum of 4, so they stay.
    EXPECT_EQ(none.groupPieces, 4);
    EXPECT_EQ(below.At(0, 0).kind, Kind::Red);
    EXPECT_EQ(below.At(1, 0).kind, Kind::Empty);
}

TEST(WellTest, PairKindsAndBubblesNeverClearAsGroups) {
    Well w = MakeWell(5, 3, {"sssss", "ooooo"});
    EXPECT_TRUE(w.RemoveClearingGroups().cleared.empty());
}

TEST(WellTest, TouchingBubbleChainsClearWithTheGroupAndSeparatedOnesStay) {
    Well w = MakeWell(5, 3, {"BBBoo", "RRRRo", "o.o.."});
    const ClearPass pass = w.RemoveClearingGroups();
    // Blue row clears with the chain (0,3)-(0,4)-(1,4); the red row then
    // clears with (2,0) and (2,2) below it.
    EXPECT_EQ(pass.groupPieces, 7);
    EXPECT_EQ(pass.bubbles, 5);
    EXPECT_EQ(w.PieceCount(), 0);

    Well apart = MakeWell(5, 3, {"BBBGo"});
    apart.RemoveClearingGroups();
    // The bubble touches only the green piece, a group of one that does not clear, so the blue
    // clear does not reach it.
    EXPECT_EQ(apart.At(0, 4).kind, Kind::Bubble);
}

TEST(WellTest, MarkedMembersAreCounted) {
    Well w = MakeWell(3, 3, {"YYY"});
    w.At(0, 1).marked = true;
    EXPECT_EQ(w.RemoveClearingGroups().marked, 1);
}

TEST(WellTest, CloseUpKeepsOrderWithinColumns) {
    Well w = MakeWell(2, 3, {"B.", ".R", "GY", "O."});
    w.CloseUp();
    // Column 0 held blue, gap, green, orange and column 1 held gap, red, yellow, gap, so the
    // heights become 3 and 2.
    EXPECT_EQ(w.At(0, 0).kind, Kind::Blue);
    EXPECT_EQ(w.At(1, 0).kind, Kind::Green);
    EXPECT_EQ(w.At(2, 0).kind, Kind::Orange);
    EXPECT_EQ(w.At(0, 1).kind, Kind::Red);
    EXPECT_EQ(w.At(1, 1).kind, Kind::Yellow);
    EXPECT_EQ(w.Height(0), 3);
    EXPECT_EQ(w.Height(1), 2);
}

TEST(WellTest, NewRowPushesColumnsDownAndRefusesAFullColumn) {
    Well w = MakeWell(2, 3, {"BR"});
    ASSERT_TRUE(w.PushRowFromTop({{Kind::Green}, {Kind::Yellow}}));
    EXPECT_EQ(w.At(0, 0).kind, Kind::Green);
    EXPECT_EQ(w.At(1, 0).kind, Kind::Blue);
    EXPECT_EQ(w.At(1, 1).kind, Kind::Red);
    for (int r = 0; r < geo::kRows; ++r) {
        w.At(r, 1).kind = Kind::Red;
    }
    const Well before = w;
    EXPECT_FALSE(w.PushRowFromTop({{Kind::Green}, {Kind::Yellow}}));
    // Column 0 still had room, so its unchanged height of 2 shows that a refusal leaves even the
    // columns with space untouched.
    EXPECT_EQ(w.At(0, 0).kind, before.At(0, 0).kind);
    EXPECT_EQ(w.Height(0), before.Height(0));
}

}  // namespace
}  // namespace quibblo::sim
