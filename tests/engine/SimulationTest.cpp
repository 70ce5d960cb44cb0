/*
 * Exercises the rules that move groups, settle columns and clear groups, both through whole
 * simulated moves and through direct calls. Boards are built from rows of text and compared as
 * rows again, so a failure shows the position itself. A simulation works on the staging grid and
 * must leave the live grid as it was, while ApplyMove, Resolve and Regroup are called on the live
 * grid directly.
 */
#include <gtest/gtest.h>

#include "BoardFixtures.h"

namespace quibblo {
namespace {

using test::MakeBoard;
using test::SimulateColumns;
using test::TopRows;

struct SimulateCase {
    const char* name;
    int layout;
    std::vector<std::string> rows;
    int from;
    int to;
    MoveMetrics metrics;                 // cleared, height, spread, markedHit, bubbles
    std::vector<std::string> rowsAfter;  // the simulated grid down to its last piece
};

class SimulateMoveTest : public testing::TestWithParam<SimulateCase> {};

// The move is given by column numbers, and SimulateColumns carries it through to the final staging
// grid. Each metric is compared separately, so a failure names the one that differs.
TEST_P(SimulateMoveTest, MeasuresTheCascade) {
    const SimulateCase& c = GetParam();
    auto board = MakeBoard(c.layout, c.rows);
    const std::vector<std::string> liveBefore = TopRows(*board, board->liveGrid);
    MoveMetrics metrics;
    // Fatal, because the metrics and the staging grid say nothing about the move if it was
    // refused.
    ASSERT_TRUE(SimulateColumns(*board, c.from, c.to, metrics));
    // ThreePassCascade: the green from column 4 completes three greens, column 0 then closes up to
    // three blues, and after those to three reds, 3 + 3 + 3 = 9. With three S pieces that stay in
    // place, each pass adds 3 x 3 = 9 more. Three clearing passes and the last one that finds
    // nothing make four, so 9 + 36 = 45.
    EXPECT_EQ(metrics.cleared, c.metrics.cleared);
    EXPECT_EQ(metrics.height, c.metrics.height);
    EXPECT_EQ(metrics.spread, c.metrics.spread);
    EXPECT_EQ(metrics.markedHit, c.metrics.markedHit);
    // In the case with three bubbles in one column, each of the three records a group of three,
    // giving 9 for cleared and for bubbles, although none is removed.
    EXPECT_EQ(metrics.bubbles, c.metrics.bubbles);
    EXPECT_EQ(TopRows(*board, board->stagingGrid), c.rowsAfter);
    EXPECT_EQ(TopRows(*board, board->liveGrid), liveBefore) << "the live grid must not change";
}

// In the bubble case five reds clear in column 2. The bubble at row 0 of column 0 goes with its
// neighbour, but the one at row 2 stays, because the cell beside it is empty and a blue lies above
// it. GroupSpanningColumns moves four blues, one short of clearing in layout 4; the source lands
// first, and the pinned piece moves along as a member. BubbleSourceMovesAlone leaves the touching
// bubbles behind. FullColumn adds two yellows to twelve pieces, which fills all 14 rows.
const SimulateCase kSimulateCases[] = {
    {"ThreePassCascade",
     0,
     {"R P O Y O", "B Y . . G", "B G . . .", "G . . . .", "B . . . .", "R . . . .", "R . . . ."},
     4,
     1,
     {9, 2, 2, false, 0},
     {". P O Y O", ". Y . . ."}},
    {"BubblesTouchingTheGroupClearThoseBehindAPieceStay",
     4,
     {"U U R Y R . . .", "B U R G . . . .", "U . R O . . . .", ". . R U . . . .", ". . . U . . . ."},
     4,
     2,
     {5, 3, 1, false, 5},
     {"B . . Y . . . .", "U . . G . . . .", ". . . O . . . ."}},
    {"PairGroupAtMinGroupCountsAtEachMember", 0, {"S S S Y .", ". . . . ."}, 3, 4, {9, 1, 1, false, 0}, {"S S S . Y"}},
    {"BubbleGroupAtMinGroupCountsAtEachMember",
     0,
     {"U G . Y .", "U . . . .", "U . . . ."},
     3,
     4,
     {9, 3, 1, false, 9},
     {"U G . . Y", "U . . . .", "U . . . ."}},
    {"PairGroupCountsAgainInEveryPass",
     1,
     {"R P O Y O S", "B Y . . G S", "B G . . . S", "G . . . . .", "B . . . . .", "R . . . . .", "R . . . . ."},
     4,
     1,
     {45, 3, 2, false, 0},
     {". P O Y O S", ". Y . . . S", ". . . . . S"}},
    {"GroupSpanningColumnsStacksInFillOrder",
     4,
     {"G B Y . P . . .", "B* B! B . . . . ."},
     0,
     3,
     {4, 4, 1, true, 0},
     {"G . Y B* P . . .", ". . . B! . . . .", ". . . B . . . .", ". . . B . . . ."}},
    {"BubbleSourceMovesAlone",
     4,
     {"G U . . . . . .", "U U . . . . . ."},
     0,
     2,
     {3, 2, 2, false, 3},
     {"G U U . . . . .", ". U . . . . . ."}},
    {"FullColumnMakesHeightRows",
     4,
     {"R B Y . . . . .", "G B Y . . . . .", "R B . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . .",
      "R . . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . ."},
     2,
     0,
     {2, 14, 1, false, 0},
     {"R B . . . . . .", "G B . . . . . .", "R B . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . .",
      "R . . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . .",
      "Y . . . . . . .", "Y . . . . . . ."}},
};

// The case name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SimulateMoveTest, testing::ValuesIn(kSimulateCases),
                         [](const testing::TestParamInfo<SimulateCase>& param) { return param.param.name; });

// Column 0 holds 12 pieces, leaving two free rows for the three blues of column 1.
TEST(ApplyMoveTest, RefusesAGroupThatWouldRunPastTheLastRow) {
    auto board = MakeBoard(4, {"R B . . . . . .", "G B . . . . . .", "R B . . . . . .", "G . . . . . . .",
                               "R . . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . .",
                               "R . . . . . . .", "G . . . . . . .", "R . . . . . . .", "G . . . . . . ."});
    const auto before = TopRows(*board, board->liveGrid);
    const grid_rules::GridShape shape = board->Shape();
    Cell* source = grid_rules::TopPiece(board->liveGrid, 1);
    const CellList group = test::GroupOf(*board, board->liveGrid, *source);
    ASSERT_EQ(group.size(), 3u);

    EXPECT_FALSE(
        grid_rules::ApplyMove(shape, board->liveGrid, *source, group, grid_rules::FirstEmpty(board->liveGrid, 0)));
    // A refused move must leave no part of the group behind, so the fit has to be settled before
    // any cell changes.
    EXPECT_EQ(TopRows(*board, board->liveGrid), before);

    MoveMetrics metrics;
    // A value that differs from the default makes the later comparison prove that a refused
    // simulation resets the metrics.
    metrics.cleared = 7;
    // The staging grid has to hold the live position first, since the simulation starts from what
    // is there.
    grid_rules::CopyGrid(shape, board->stagingGrid, board->liveGrid);
    grid_rules::RuleScratch scratch;
    // Source, group and target still point into the live grid, although the staging grid is the
    // one being simulated.
    EXPECT_FALSE(grid_rules::SimulateMove(shape, board->stagingGrid, *source, group,
                                          grid_rules::FirstEmpty(board->liveGrid, 0), metrics, scratch));
    EXPECT_EQ(metrics, MoveMetrics{});
    EXPECT_EQ(TopRows(*board, board->stagingGrid), before);
}

// Covers a null target and one that already holds the red at row 0 of column 0; both are refused
// with the board unchanged.
TEST(ApplyMoveTest, RefusesAMissingOrOccupiedTarget) {
    auto board = MakeBoard(0, {"R B . . .", "G . . . ."});
    Cell* source = grid_rules::TopPiece(board->liveGrid, 1);
    const CellList group{source};
    EXPECT_FALSE(grid_rules::ApplyMove(board->Shape(), board->liveGrid, *source, group, nullptr));
    EXPECT_FALSE(grid_rules::ApplyMove(board->Shape(), board->liveGrid, *source, group, &board->liveGrid[0][0]));
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{"R B . . .", "G . . . ."}));
}

// The source is the marked blue at row 1, the last piece of its column, and the target is the
// empty cell after it. The pair ends up in rows 0 and 1 again, without a gap but in reverse order,
// because the source is placed first.
TEST(ApplyMoveTest, SameColumnMoveRestacksTheGroup) {
    auto board = MakeBoard(0, {"R B . . .", "G B* . . ."});
    Cell* source = grid_rules::TopPiece(board->liveGrid, 1);
    const CellList group = test::GroupOf(*board, board->liveGrid, *source);
    ASSERT_TRUE(grid_rules::ApplyMove(board->Shape(), board->liveGrid, *source, group,
                                      grid_rules::FirstEmpty(board->liveGrid, 1)));
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{"R B* . . .", "G B . . ."}));
}

TEST(ResolveLiveTest, SettlesFloatingPiecesAndClearsUntilStable) {
    auto board = MakeBoard(0, {"R . B . .", ". R . Y .", "R B . . .", "B . . . ."});
    grid_rules::RuleScratch scratch;
    // Settling brings three reds together at the start of columns 0 and 1. Once they clear, the
    // blues of columns 0 to 2 meet in row 0 and clear as well. Only the yellow is left, moved up
    // from row 1 to row 0.
    grid_rules::Resolve(board->Shape(), board->liveGrid, scratch);
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{". . . Y ."}));
    EXPECT_EQ(board->liveGrid[0][3].groupSize, 1);
    EXPECT_EQ(board->liveGrid[0][3].serial, 3);
}

TEST(ResolveLiveTest, RegroupRecordsGroupSizesAndBubbleRunsWithoutRemoving) {
    auto board = MakeBoard(0, {"U R R R .", ". U . . ."});
    grid_rules::RuleScratch scratch;
    // With removal off the result is false even though three reds reach the group minimum of
    // layout 0: it reports whether pieces were removed, not whether a group could clear.
    EXPECT_FALSE(grid_rules::Regroup(board->Shape(), board->liveGrid, false, scratch));
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{"U R R R .", ". U . . ."}));
    // This cell is the far end of the group and touches no bubble itself, so its values describe
    // the whole group.
    EXPECT_EQ(board->liveGrid[0][3].groupSize, 3);
    // Only the bubble left of the group counts; the one below it lies in the
    // direction that is not counted.
    EXPECT_EQ(board->liveGrid[0][3].bubbleRuns, 1);
    // Both bubbles touch the reds and go with them, the uncounted one below included, so an empty
    // list of rows remains.
    EXPECT_TRUE(grid_rules::Regroup(board->Shape(), board->liveGrid, true, scratch));
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{}));
}

// A pass records each cell as the grid stands when the scan reaches it: the
// bubble that the red group takes with it still counts for the first green
// cell, scanned before, and no longer for the second, scanned after.
TEST(ResolveLiveTest, RegroupCountsBubbleRunsAsTheyStandWhenTheScanReachesTheCell) {
    // The two greens are below the minimum of three and survive, which leaves both of their
    // records readable after the pass.
    auto board = MakeBoard(0, {"G U R R R", "G . . . ."});
    grid_rules::RuleScratch scratch;
    EXPECT_TRUE(grid_rules::Regroup(board->Shape(), board->liveGrid, true, scratch));
    EXPECT_EQ(TopRows(*board, board->liveGrid), (std::vector<std::string>{"G . . . .", "G . . . ."}));
    EXPECT_EQ(board->liveGrid[0][0].groupSize, 2);
    EXPECT_EQ(board->liveGrid[0][0].bubbleRuns, 1);
    // The second green belongs to the same group as the first, yet its run count differs, so
    // values recorded in a removing pass must not be assumed equal across a group.
    EXPECT_EQ(board->liveGrid[1][0].groupSize, 2);
    EXPECT_EQ(board->liveGrid[1][0].bubbleRuns, 0);
}

}  // namespace
}  // namespace quibblo
