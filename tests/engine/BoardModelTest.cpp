/*
 * Pins down the small building blocks of the game model: the board's starting values and its
 * switch of layout, the column queries on a grid, what a cell keeps when its content moves, set
 * membership, piece kinds and colour arithmetic. The tests share no state; each builds its own
 * board or values. Where pieces are needed, MakeBoard loads them from text rows without resolving
 * groups, so the grid holds exactly what the rows say.
 */
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "engine/CellSet.h"
#include "engine/ColourVector.h"

namespace quibblo {
namespace {

using test::MakeBoard;

// Ten columns is a starting value only: layout 4 itself has eight, as the table in the next test
// shows, so columns and layoutIndex do not match until a layout is set.
TEST(BoardTest, StartsWithTheWidestGridAllEmptyAndTheFirstLayoutValues) {
    Board board;
    EXPECT_EQ(board.columns, 10);
    EXPECT_EQ(board.minGroup, 5);
    EXPECT_EQ(board.layoutIndex, 4);
    EXPECT_EQ(board.boardLeft, 146);
    for (const GridRow& row : board.liveGrid) {
        for (const Cell& cell : row) {
            EXPECT_EQ(cell.kind, PieceKind::Empty);
        }
    }
    EXPECT_EQ(board.statusText.Get(), "Game not found");
    EXPECT_TRUE(board.noMovePlayedYet);
    EXPECT_TRUE(board.alwaysPlayAgain);
    // The hints are read only after ResetHints, so this test does not fix what a new board holds
    // there.
    board.ResetHints();
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{-1, -1}));
    EXPECT_EQ(board.targetHint.load(), (platform::Point{-1, -1}));
}

TEST(BoardTest, SetLayoutTakesTheTableRowOrRefusesAnUnknownIndex) {
    struct Row {
        int index, columns, minGroup, boardLeft;
    };
    // Layouts 2 and 3 agree in every value but the index, so only the layoutIndex check tells them
    // apart.
    const Row rows[] = {{0, 5, 3, 199}, {1, 6, 3, 181}, {2, 8, 4, 146}, {3, 8, 4, 146}, {4, 8, 5, 146}};
    Board board;
    for (const Row& row : rows) {
        ASSERT_TRUE(board.SetLayout(row.index));
        EXPECT_EQ(board.layoutIndex, row.index);
        EXPECT_EQ(board.columns, row.columns);
        EXPECT_EQ(board.minGroup, row.minGroup);
        EXPECT_EQ(board.boardLeft, row.boardLeft);
    }
    // A refused index must leave the board as it was: layoutIndex is still 4 from the last row of
    // the loop.
    EXPECT_FALSE(board.SetLayout(5));
    EXPECT_FALSE(board.SetLayout(-1));
    EXPECT_EQ(board.layoutIndex, 4);
}

TEST(GridQueryTest, FirstEmptyAndTopPieceOfEmptyPartlyFilledAndFullColumns) {
    // Fills column 1 in all 14 rows; the two rows replaced below give column 0 two pieces, and
    // columns 2 to 4 stay empty. The top piece is the one with the highest row number.
    std::vector<std::string> rows(kRows, ". B . . .");
    rows[0] = "R B . . .";
    rows[1] = "G B . . .";
    auto board = MakeBoard(0, rows);
    Grid& grid = board->liveGrid;

    EXPECT_EQ(grid_rules::FirstEmpty(grid, 0), &grid[2][0]);
    EXPECT_EQ(grid_rules::TopPiece(grid, 0), &grid[1][0]);
    EXPECT_EQ(grid_rules::FirstEmpty(grid, 1), nullptr);
    EXPECT_EQ(grid_rules::TopPiece(grid, 1), &grid[13][1]);
    EXPECT_EQ(grid_rules::FirstEmpty(grid, 2), &grid[0][2]);
    EXPECT_EQ(grid_rules::TopPiece(grid, 2), nullptr);
}

TEST(GridQueryTest, InBoundsFollowsTheColumnsInUse) {
    auto board = MakeBoard(0, {});
    EXPECT_TRUE(grid_rules::InBounds(board->Shape(), 13, 4));
    // Column 5 exists in the grid's storage, but layout 0 uses only columns 0 to 4, so the limit
    // must come from the shape.
    EXPECT_FALSE(grid_rules::InBounds(board->Shape(), 13, 5));
    EXPECT_FALSE(grid_rules::InBounds(board->Shape(), 14, 0));
    EXPECT_FALSE(grid_rules::InBounds(board->Shape(), 0, -1));
    EXPECT_FALSE(grid_rules::InBounds(board->Shape(), -1, 0));
}

TEST(CellTest, ContentOperationsKeepThePosition) {
    Cell a{.serial = 3,
           .row = 0,
           .column = 3,
           .groupSize = 2,
           .kind = PieceKind::Red,
           .bubbleRuns = 1,
           .marked = true,
           .pinned = false,
           .pixelX = 5,
           .pixelY = 6};
    Cell b{.serial = 8,
           .row = 1,
           .column = 3,
           .groupSize = 0,
           .kind = PieceKind::Blue,
           .bubbleRuns = 0,
           .marked = false,
           .pinned = true,
           .pixelX = 0,
           .pixelY = 0};

    a.SwapContent(b);
    // The serial belongs to the place in the grid, so it stays while kind, flags and pixel values
    // change sides.
    EXPECT_EQ(a.serial, 3);
    EXPECT_EQ(a.kind, PieceKind::Blue);
    EXPECT_FALSE(a.marked);
    EXPECT_TRUE(a.pinned);
    EXPECT_EQ(b.serial, 8);
    EXPECT_EQ(b.kind, PieceKind::Red);
    EXPECT_TRUE(b.marked);
    EXPECT_EQ(b.pixelY, 6);

    b.ResetContent();
    EXPECT_EQ(b.kind, PieceKind::Empty);
    EXPECT_FALSE(b.marked);
    EXPECT_EQ(b.groupSize, 0);
    EXPECT_EQ(b.pixelX, 0);
    EXPECT_EQ(b.serial, 8);
    EXPECT_EQ(b.row, 1);
}

TEST(CellSetTest, MembershipComparesSerialsAcrossGrids) {
    auto board = MakeBoard(0, {"R R . . ."});
    grid_rules::CopyGrid(board->Shape(), board->stagingGrid, board->liveGrid);
    CellSet set;
    set.Fill({&board->liveGrid[0][1]});
    // The second Fill replaces the first content instead of adding to it. Only the cell at column
    // 0 is left, and its copy in the staging grid counts as a member because both carry the same
    // serial.
    set.Fill({&board->liveGrid[0][0]});
    EXPECT_TRUE(set.Contains(board->stagingGrid[0][0]));
    EXPECT_FALSE(set.Contains(board->stagingGrid[0][1]));
}

TEST(PieceKindTest, ColoursAndPairs) {
    EXPECT_EQ(KindColour(PieceKind::Empty), 0xFFFFFFu);
    EXPECT_EQ(KindColour(PieceKind::Blue), 0xFDA413u);
    EXPECT_EQ(KindColour(PieceKind::Bubble), 0xEAAF03u);
    EXPECT_EQ(KindColour(PieceKind::Star), 0x7E8464u);
    EXPECT_TRUE(IsPlainKind(PieceKind::Yellow));
    EXPECT_FALSE(IsPlainKind(PieceKind::Bubble));
    EXPECT_FALSE(IsPlainKind(PieceKind::StarOutline));
    EXPECT_EQ(PairPartner(PieceKind::HeartOutline), PieceKind::Heart);
    EXPECT_EQ(PairPartner(PieceKind::Fish), PieceKind::FishOutline);
    EXPECT_FALSE(IsPairKind(PieceKind::Bubble));
    EXPECT_TRUE(IsPairKind(PieceKind::Star));
}

TEST(ColourVectorTest, DifferenceMayWriteIntoAnOperand) {
    ColourVector a;
    a.Set(10.0, 20.0, 30.0);
    ColourVector b;
    b.Set(7.0, 16.0, 30.0);
    // The output is also the first operand. 10-7, 20-16 and 30-30 give (3, 4, 0), whose length is
    // 5.
    a.Difference(b, a);
    EXPECT_DOUBLE_EQ(a.x, 3.0);
    EXPECT_DOUBLE_EQ(a.y, 4.0);
    EXPECT_DOUBLE_EQ(a.Length(), 5.0);
}

}  // namespace
}  // namespace quibblo
