/*
 * Pins down the board rules that find groups of like pieces, follow and count bubbles, clear
 * groups, settle columns, and copy and renumber grids. Each test builds a board from rows of text,
 * calls one rule on it, and compares the cells listed, the count or the grid turned back into
 * text. Counting and removing work on a group that GroupOf has filled first. Clearing and settling
 * are separate steps: RemoveGroup leaves the holes that Compact closes.
 */
#include <gtest/gtest.h>

#include <utility>

#include "BoardFixtures.h"

namespace quibblo {
namespace {

using test::GroupOf;
using test::MakeBoard;
using test::TopRows;

using Position = std::pair<int, int>;

// Keeps the list order, so comparing the pairs checks the visiting order as well as the
// membership.
std::vector<Position> Positions(const CellList& cells) {
    std::vector<Position> positions;
    for (const Cell* cell : cells) {
        positions.emplace_back(cell->row, cell->column);
    }
    return positions;
}

// (2,0) comes before (1,2) because the fill follows (1,0) to its end before it tries the start's
// right side; breadth-first would swap them. The blues at (0,3) and (2,3) touch (1,2) only at a
// corner.
TEST(SameKindGroupTest, FillsDepthFirstAboveLeftRightBelowAndNeverDiagonally) {
    auto board = MakeBoard(0, {"G B G B .", "B B B G .", "B G . B ."});
    EXPECT_EQ(Positions(GroupOf(*board, board->liveGrid, board->liveGrid[1][1])),
              (std::vector<Position>{{1, 1}, {0, 1}, {1, 0}, {2, 0}, {1, 2}}));
}

TEST(SameKindGroupTest, EmptyStartAppendsNothing) {
    auto board = MakeBoard(0, {"B . . . ."});
    EXPECT_TRUE(GroupOf(*board, board->liveGrid, board->liveGrid[0][1]).empty());
}

// The red start is listed although it is no bubble, while the red at (2,0), which touches the
// bubble at (1,0), is not entered.
TEST(BubbleChainTest, FollowsOnlyBubblesFromAStartOfAnyKind) {
    auto board = MakeBoard(0, {"U R U U .", "U G . U .", "R U . . ."});
    CellList chain;
    grid_rules::BubbleChain(board->Shape(), board->liveGrid, board->liveGrid[0][1], chain);
    // (2,1) touches the chain only diagonally; (0,2)...(1,3) is reached through bubbles.
    EXPECT_EQ(Positions(chain), (std::vector<Position>{{0, 1}, {0, 0}, {1, 0}, {0, 2}, {0, 3}, {1, 3}}));
}

struct RunCountCase {
    const char* name;
    std::vector<std::string> rows;
    Position start;
    int expected;
};

class BubbleRunCountTest : public testing::TestWithParam<RunCountCase> {};

TEST_P(BubbleRunCountTest, CountsRunsAboveLeftAndRight) {
    const RunCountCase& c = GetParam();
    auto board = MakeBoard(0, c.rows);
    const CellList group = GroupOf(*board, board->liveGrid, board->liveGrid[c.start.first][c.start.second]);
    EXPECT_EQ(grid_rules::BubbleRunCount(board->Shape(), board->liveGrid, group), c.expected);
}

// In the second case the green at (0,2) shuts off the two bubbles behind it, which leaves (0,4).
// In the third, row 0 adds two and row 1 one. In the last, (0,1) is left of (0,2) and above (1,1),
// so it counts for both.
const RunCountCase kRunCountCases[] = {
    {"OneLeftOfEachMember", {"U B . . .", "U B . . .", "U B . . ."}, {0, 1}, 3},
    {"RunsStopAtOtherPiecesAndBelowIsNotCounted", {"U U G B U", "U . . B .", ". . . U ."}, {0, 3}, 1},
    {"RunOfTwoToTheLeft", {"U U B . .", "G U B . ."}, {1, 2}, 3},
    {"ABubbleBesideTwoMembersCountsTwice", {". U B . .", ". B B . ."}, {0, 2}, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, BubbleRunCountTest, testing::ValuesIn(kRunCountCases),
                         [](const testing::TestParamInfo<RunCountCase>& param) { return param.param.name; });

struct RemoveCase {
    const char* name;
    int layout;
    std::vector<std::string> rows;
    bool removed;
    bool marked;
    std::vector<std::string> rowsAfter;
};

class RemoveGroupTest : public testing::TestWithParam<RemoveCase> {};

// The group grows from (0,0), so a case has to put the pieces it is about in the top left corner.
TEST_P(RemoveGroupTest, ClearsOnlyPlainGroupsOfMinGroupWithTheirBubbleChains) {
    const RemoveCase& c = GetParam();
    auto board = MakeBoard(c.layout, c.rows);
    const CellList group = GroupOf(*board, board->liveGrid, board->liveGrid[0][0]);
    bool marked = false;
    CellList bubbles;
    EXPECT_EQ(grid_rules::RemoveGroup(board->Shape(), board->liveGrid, group, marked, bubbles), c.removed);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(TopRows(*board, board->liveGrid), c.rowsAfter);
}

// Three pieces are enough in layout 0 but not in layout 2. In the bubble chain case the green at
// (1,1) stays under an empty cell, since removal does not settle the columns.
const RemoveCase kRemoveCases[] = {
    {"OneShortOfMinGroupStays", 0, {"R R Y . ."}, false, false, {"R R Y . ."}},
    {"MinGroupClears", 0, {"R R R Y ."}, true, false, {". . . Y ."}},
    {"MarkedMemberIsReported", 0, {"R R* R Y ."}, true, true, {". . . Y ."}},
    {"LargerMinGroupOfLayout", 2, {"R R R Y . . . ."}, false, false, {"R R R Y . . . ."}},
    {"PairKindsNeverClear", 0, {"S S S S ."}, false, false, {"S S S S ."}},
    {"BubblesNeverClearAlone", 0, {"U U U U ."}, false, false, {"U U U U ."}},
    {"TouchingBubbleChainsClearAndNothingMoves",
     0,
     {"R R R U .", "U G U U .", "U . . . ."},
     true,
     false,
     {". . . . .", ". G . . ."}},
    {"BubbleBehindAnotherPieceStays", 0, {"R R R G U", "G . . . ."}, true, false, {". . . G U", "G . . . ."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RemoveGroupTest, testing::ValuesIn(kRemoveCases),
                         [](const testing::TestParamInfo<RemoveCase>& param) { return param.param.name; });

// Each column closes up on its own: the pieces of column 0 at rows 1, 3 and 5 end at rows 0, 1 and
// 2, and their marks move with them.
TEST(CompactTest, PiecesSettleTowardsRowZeroInTheirOrder) {
    auto board = MakeBoard(0, {". R . . .", "B* . . G .", ". Y . . .", "G! . . . .", ". . . . .", "Y . . . F"});
    grid_rules::Compact(board->Shape(), board->liveGrid);
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{"B* R . G F", "G! Y . . .", "Y . . . ."}));
}

TEST(CopyGridTest, CopiesPositionAndContentOfUsedCells) {
    auto board = MakeBoard(0, {"R B* . . ."});
    board->liveGrid[0][1].groupSize = 4;
    // The destination comes before the source.
    grid_rules::CopyGrid(board->Shape(), board->stagingGrid, board->liveGrid);
    const Cell& copy = board->stagingGrid[0][1];
    EXPECT_EQ(copy.serial, 1);
    EXPECT_EQ(copy.column, 1);
    EXPECT_EQ(copy.kind, PieceKind::Blue);
    EXPECT_TRUE(copy.marked);
    EXPECT_EQ(copy.groupSize, 4);
}

// Serials run as row x columns + column: with five columns (2,4) gets 2 x 5 + 4 = 14 and (13,4)
// gets 69. Both cells are empty, so numbering does not depend on a piece.
TEST(RenumberTest, NumbersUsedCellsRowByRowAndForgetsGroupSizes) {
    auto board = MakeBoard(0, {"R . . . ."});
    board->liveGrid[2][4].groupSize = 3;
    board->liveGrid[2][4].serial = 99;
    grid_rules::Renumber(board->Shape(), board->liveGrid);
    EXPECT_EQ(board->liveGrid[2][4].serial, 14);
    EXPECT_EQ(board->liveGrid[2][4].row, 2);
    EXPECT_EQ(board->liveGrid[2][4].column, 4);
    EXPECT_EQ(board->liveGrid[2][4].groupSize, 0);
    EXPECT_EQ(board->liveGrid[13][4].serial, 69);
}

}  // namespace
}  // namespace quibblo
