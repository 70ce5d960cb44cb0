/*
 * Checks how a move chosen by the search becomes mouse input on the game window, and what it
 * changes on the board. ExecuteMove hands the move to the executor, which sets the hints and, in
 * play mode, drags the piece, records the move and predicts the live grid; with playFlag unset it
 * stops at the hints. Loose pieces and game points are clicked through the same placement of
 * window and mapping. The fake desktop's log and the virtual clock show each record with its time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopBoard.h"
#include "SentInput.h"

namespace quibblo {
namespace {

using platform::MouseFlag::Absolute;
using platform::MouseFlag::LeftDown;
using platform::MouseFlag::LeftUp;
using platform::MouseFlag::Move;
using platform::MouseFlag::RightDown;
using platform::MouseFlag::RightUp;
using test::SentMice;
using test::SentMouse;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
constexpr std::uint32_t kMove = Move | Absolute;
// Has to match the cursor position set by the DesktopBoard constructor, since the expected drags
// return to it.
constexpr platform::Point kUserCursor{1000, 900};

class MoveExecution : public test::DesktopBoard {
protected:
    // The seven records of a drag from one screen point to another, started
    // at time t, the cursor returning to back.
    static std::vector<SentMouse> Drag(std::uint32_t t, platform::Point from, platform::Point to,
                                       platform::Point back = kUserCursor, std::uint32_t down = LeftDown,
                                       std::uint32_t up = LeftUp) {
        // The piece is carried to the target within 2 ms, then the cursor goes back to the user
        // while the button stays down. At t + 268 it returns to the target for the release, so the
        // drop does not depend on where the mouse was meanwhile. The fourth record is fixed at
        // kUserCursor; back sets only the last one.
        return {{t, kMove, from},     {t + 1, down, from}, {t + 2, kMove, to},    {t + 3, kMove, kUserCursor},
                {t + 268, kMove, to}, {t + 268, up, to},   {t + 269, kMove, back}};
    }

    // Column 0 holds R B Y, column 1 holds G: the yellow moves under the green.
    void LoadThreeAndOne() { Load(4, {"R G . . . . . .", "B . . . . . . .", "Y . . . . . . ."}); }
};

// The anchor (560, 35) puts the origin at (4, 5), so x is -500 + 4 + 146 = -350 and y is 40 + 5 +
// 72 = 117. The cell's centre lies at x = -332.5, which rounding down would turn into -333.
TEST_F(MoveExecution, GameAreaPointsFollowTheWindowAndTheAnchor) {
    EXPECT_EQ(executor.GameToScreen({146, 72}), (platform::Point{146, 72}));
    desktop.MoveWindow(gameWindow, {-500, 40, 300, 640});
    executor.placement.SetMapping(GameMapping::FromAnchor(platform::Point{560, 35}, {}));
    EXPECT_EQ(executor.GameToScreen({146, 72}), (platform::Point{-350, 117}));
    EXPECT_EQ(executor.CellToScreen({0, 0}), (platform::Point{-332, 134})) << "halves truncate toward zero";
}

// At 150 % the drag runs between the centres of the scaled squares and a
// button is pressed at the window pixel under its scaled centre.
TEST_F(MoveExecution, AScaledGameIsDraggedAndClickedAtTheScaledCentres) {
    LoadThreeAndOne();
    board.playFlag = true;
    executor.placement.SetMapping(GameMapping({4, 6}, {150}));
    ASSERT_TRUE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)));
    // Row 4's square of column 0 spans x 146..180 and y 142..176: its centre
    // (163.5, 159.5) lies at (4 + 245.25, 6 + 239.25); column 1's at row 3,
    // (198.5, 124.5), at (4 + 297.75, 6 + 186.75).
    EXPECT_EQ(SentMice(desktop), Drag(kStart, {249, 245}, {301, 192}));
    // Pixel centres are scaled and then truncated: 300.5 x 1.5 = 450.75 and 364.5 x 1.5 = 546.75.
    EXPECT_EQ(executor.GameToScreen({300, 364}), (platform::Point{4 + 450, 6 + 546}));
}

TEST_F(MoveExecution, NoScreenPointWithoutAnchorOrWindow) {
    executor.placement.SetMapping(std::nullopt);
    EXPECT_FALSE(executor.GameToScreen({0, 0}).has_value());
    // The mapping comes back first, so that the closed window alone accounts for the missing
    // points.
    executor.placement.SetMapping(GameMapping::FromAnchor(game_geometry::kAnchor, {}));
    desktop.CloseWindow(gameWindow);
    EXPECT_FALSE(executor.GameToScreen({0, 0}).has_value());
    EXPECT_FALSE(executor.CellToScreen({0, 0}).has_value());
}

TEST_F(MoveExecution, CellsArePressedTwoRowsBelowAtMostOnTheLowestRow) {
    struct Case {
        int layout, row, column;
        platform::Point screen;
    };
    // Squares are 35 pixels apart: row 0 is pressed at y = 89.5 and row 3 at 194.5, both
    // truncated. Row 11 already reaches row 13, the last, so rows 12 and 13 share its point.
    // Column 0 starts further right in layout 0 than in layout 4.
    const Case cases[] = {
        {4, 0, 0, {163, 89}},   {4, 3, 2, {233, 194}},  {4, 10, 7, {408, 439}}, {4, 11, 7, {408, 474}},
        {4, 12, 7, {408, 474}}, {4, 13, 7, {408, 474}}, {0, 0, 0, {216, 89}},   {1, 0, 5, {373, 89}},
    };
    for (const Case& c : cases) {
        board.SetLayout(c.layout);
        EXPECT_EQ(executor.CellToScreen({c.row, c.column}), c.screen)
            << "layout " << c.layout << " cell (" << c.row << "," << c.column << ")";
    }
}

// A column is 200 / 8 = 25 wide and a row 140 / 14 = 10 high; y is that of the last row, 13 x 10 =
// 130, whatever the cell's row. At 207 x 150 the divisions drop the remainder and give 25 and 10
// again.
TEST_F(MoveExecution, HintPointsDivideTheViewIntoEightColumnsAndFourteenRows) {
    EXPECT_EQ(executor.CellToHint({0, 0}), (platform::Point{0, 130}));
    EXPECT_EQ(executor.CellToHint({5, 3}), (platform::Point{75, 130}));
    board.viewClientSize = platform::Size{207, 150};
    EXPECT_EQ(executor.CellToHint({9, 7}), (platform::Point{175, 130}));
}

// The source in row 2 is pressed in row 4's square, y = 159, and the landing cell (1,1) in row
// 3's, y = 124. The live grid shows the yellow in its new place as soon as the call returns.
TEST_F(MoveExecution, PlayedMoveIsADragThatRecordsAndPredicts) {
    LoadThreeAndOne();
    board.playFlag = true;
    ASSERT_TRUE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)));

    EXPECT_EQ(SentMice(desktop), Drag(kStart, {163, 159}, {198, 124}));
    EXPECT_EQ(desktop.CursorPosition(), kUserCursor);
    EXPECT_FALSE(desktop.IsKeyDown(platform::VirtualKey::LeftButton));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{0, 130}));
    EXPECT_EQ(board.targetHint.load(), (platform::Point{25, 130}));
    EXPECT_THAT(test::HistoryText(board), ElementsAre("0-1"));
    EXPECT_THAT(LiveRows(), ElementsAre("R G . . . . . .", "B Y . . . . . ."));
    EXPECT_FALSE(board.noMovePlayedYet);
}

TEST_F(MoveExecution, DragUsesTheSwappedButtonAndRestoresWhereTheUserLeftTheCursor) {
    LoadThreeAndOne();
    board.playFlag = true;
    desktop.SetButtonsSwapped(true);
    // The user moves the mouse while the piece is held over its target.
    clock.SetWaitHook([this](std::uint32_t now) {
        // This is the end of the hold. The cursor has to be read after that wait and before the
        // move to the target: read earlier, the last record would go to (1000, 900), read later,
        // to the target.
        if (now == kStart + 268) {
            desktop.SetCursorPosition({5, 6});
        }
    });
    ASSERT_TRUE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)));
    EXPECT_EQ(SentMice(desktop), Drag(kStart, {163, 159}, {198, 124}, {5, 6}, RightDown, RightUp));
}

// playFlag stays unset, so the call succeeds without any input. The hints are reset first so that
// their values stem from this move.
TEST_F(MoveExecution, ShownMoveSetsOnlyTheHints) {
    LoadThreeAndOne();
    board.ResetHints();
    const std::vector<std::string> before = LiveRows();
    ASSERT_TRUE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{0, 130}));
    EXPECT_EQ(board.targetHint.load(), (platform::Point{25, 130}));
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
    EXPECT_THAT(board.moveHistory, IsEmpty());
    EXPECT_EQ(LiveRows(), before);
    EXPECT_TRUE(board.noMovePlayedYet);
}

// Key states are those of the physical buttons, so the swap setting decides which held key refuses
// the move. The hints are set before that test, so a refused move is still shown.
TEST_F(MoveExecution, HeldPrimaryButtonRefusesTheMoveButShowsIt) {
    struct Case {
        bool swapped;
        int heldKey;
        bool refused;
    };
    const Case cases[] = {
        {false, platform::VirtualKey::LeftButton, true},
        {false, platform::VirtualKey::RightButton, false},
        {true, platform::VirtualKey::RightButton, true},
        {true, platform::VirtualKey::LeftButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swapped " << c.swapped << " key " << c.heldKey);
        // An accepted move changes the live grid, so each case loads it anew.
        LoadThreeAndOne();
        board.playFlag = true;
        board.ResetHints();
        desktop.ClearInputLog();
        desktop.SetButtonsSwapped(c.swapped);
        desktop.SetKeyDown(c.heldKey, true);
        EXPECT_EQ(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)), !c.refused);
        EXPECT_EQ(board.targetHint.load(), (platform::Point{25, 130}));
        EXPECT_EQ(desktop.InputLog().empty(), c.refused);
        EXPECT_EQ(board.moveHistory.empty(), c.refused);
        desktop.SetKeyDown(c.heldKey, false);
    }
}

// (0,1) holds a green; the null target is turned away by the fixture's ExecuteMove, before the
// executor. Unlike a held button, a bad target leaves the hints reset at (-1, -1).
TEST_F(MoveExecution, RefusesTargetsThatAreNeitherEmptyNorAPairPiece) {
    LoadThreeAndOne();
    board.playFlag = true;
    board.ResetHints();
    EXPECT_FALSE(ExecuteMove(Live(2, 0), &Live(0, 1)));
    EXPECT_FALSE(ExecuteMove(Live(2, 0), nullptr));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{-1, -1}));
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
}

TEST_F(MoveExecution, NothingIsSentWhileTheGameIsNotPlacedOnTheScreen) {
    LoadThreeAndOne();
    board.playFlag = true;
    executor.placement.SetMapping(std::nullopt);
    EXPECT_FALSE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)));
    Cell loose;
    loose.pixelX = 200;
    loose.pixelY = 300;
    EXPECT_FALSE(executor.ClickLoosePiece(&loose));
    executor.ClickGamePoint({10, 10});
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
    EXPECT_THAT(board.moveHistory, IsEmpty());
}

// A window raised over the game takes whatever is sent to the points it
// covers: nothing is sent, the board and history stay as they are, and the
// status says why. A child window of the game's own is part of the game.
TEST_F(MoveExecution, NothingIsSentWhereAnotherWindowCoversTheGame) {
    struct Case {
        const char* what;
        platform::Rect cover;  // a window over the game, or empty for none
        bool coversDragSource, coversDragTarget, coversLooseClick, coversButton;
    };
    // The drag runs from (163, 159) to (198, 124); the loose piece is
    // clicked at (326, 450), the game's button at (400, 300).
    const Case cases[] = {
        {"over the source", {150, 150, 170, 170}, true, false, false, false},
        {"over the target", {190, 110, 210, 130}, false, true, false, false},
        {"over the loose piece", {300, 440, 350, 460}, false, false, true, false},
        {"over the button", {390, 290, 410, 310}, false, false, false, true},
        {"beside the game", {900, 0, 1200, 300}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.ClearInputLog();
        LoadThreeAndOne();
        board.moveHistory.clear();
        board.statusText.Set("Playing");
        board.playFlag = true;
        platform::FakeWindowSetup setup;
        setup.title = "xclock";
        setup.outer = c.cover;
        // Added after the game window, the cover lies above it.
        const platform::WindowHandle cover = desktop.AddWindow(setup);

        const bool dragged = ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1));
        // A cover over the target alone also stops the press at the source, as the count of
        // presses below shows.
        const bool dragCovered = c.coversDragSource || c.coversDragTarget;
        EXPECT_EQ(dragged, !dragCovered);
        EXPECT_EQ(board.moveHistory.empty(), dragCovered);
        if (dragCovered) {
            EXPECT_THAT(LiveRows(), ElementsAre("R G . . . . . .", "B . . . . . . .", "Y . . . . . . ."));
        }
        executor.ClickGamePoint({400, 300});
        // Last, as a loose-piece click brings the game to the front.
        Cell piece;
        piece.pixelX = 326;
        piece.pixelY = 300;
        EXPECT_EQ(executor.ClickLoosePiece(&piece), !c.coversLooseClick);

        const auto downs = [&] {
            int count = 0;
            for (const auto& sent : SentMice(desktop)) {
                count += (sent.flags & LeftDown) != 0 ? 1 : 0;
            }
            return count;
        }();
        // Drag, button and loose piece make one press each when nothing is in the way, so a cover
        // over the source leaves 3 - 1 = 2.
        EXPECT_EQ(downs, 3 - int{dragCovered} - int{c.coversLooseClick} - int{c.coversButton});
        const bool anyCovered = dragCovered || c.coversLooseClick || c.coversButton;
        EXPECT_EQ(board.statusText.Get(), anyCovered ? "Game window covered" : "Playing");
        desktop.CloseWindow(cover);
    }
}

// The child spans the whole game window, so both ends of the drag lie under it; its parent handle
// is what tells it from a cover.
TEST_F(MoveExecution, ChildWindowsOfTheGameDoNotCoverIt) {
    LoadThreeAndOne();
    board.playFlag = true;
    platform::FakeWindowSetup canvas;
    canvas.outer = {0, 0, 800, 600};
    canvas.parent = gameWindow;
    desktop.AddWindow(canvas);
    EXPECT_TRUE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 1)));
    EXPECT_EQ(SentMice(desktop), Drag(kStart, {163, 159}, {198, 124}));
}

// The target is occupied, but S and s form a pair, so it is accepted. The release is in the square
// two rows below the partner, row 3, y = 124, and in the predicted grid S takes the place of s.
TEST_F(MoveExecution, PairMoveReleasesOnThePartnerOneRowHigher) {
    Load(4, {"S B . . . . . .", ". s . . . . . ."});
    board.playFlag = true;
    ASSERT_TRUE(ExecuteMove(Live(0, 0), &Live(1, 1)));
    // A drop into column 1's first empty cell would release at y = 159.
    EXPECT_EQ(SentMice(desktop), Drag(kStart, {163, 89}, {198, 124}));
    EXPECT_THAT(LiveRows(), ElementsAre(". B . . . . . .", ". S . . . . . ."));
}

// Column 1 is filled through row 11, so the three blues would need rows 12, 13 and 14, one past
// the last. The drag and the history entry still happen, but the live grid stays as loaded.
TEST_F(MoveExecution, GroupRunningPastTheLastRowIsPlayedButNotPredicted) {
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) {
        rows.push_back(std::string(r < 3 ? "B" : ".") + (r % 2 == 0 ? " R" : " G") + " . . . . . .");
    }
    Load(4, rows);
    const std::vector<std::string> before = LiveRows();
    board.playFlag = true;
    Cell* landing = grid_rules::FirstEmpty(board.liveGrid, 1);
    ASSERT_EQ(landing->row, 12);
    ASSERT_TRUE(ExecuteMove(Live(2, 0), landing));
    EXPECT_EQ(SentMice(desktop).size(), 7u);
    EXPECT_THAT(test::HistoryText(board), ElementsAre("0-1"));
    EXPECT_EQ(LiveRows(), before);
}

// The whole blue group travels, (1,1) included, and fills column 2 from row 0. Three are too few
// to clear in layout 4, so nothing settles and the green at (2,1) keeps its row under the hole.
TEST_F(MoveExecution, PredictionKeepsHolesWhenNothingClears) {
    Load(4, {"R R . . . . . .", "B B . . . . . .", "B G . . . . . ."});
    board.playFlag = true;
    ASSERT_TRUE(ExecuteMove(Live(2, 0), grid_rules::FirstEmpty(board.liveGrid, 2)));
    EXPECT_THAT(LiveRows(), ElementsAre("R R B . . . . .", ". . B . . . . .", ". G B . . . . ."));
}

// The red lands on (2,2) under two others, and three are enough to clear in layout 1.
TEST_F(MoveExecution, PredictionClearsAndSettles) {
    Load(1, {"G B R . . .", "R . R . . ."});
    board.playFlag = true;
    ASSERT_TRUE(ExecuteMove(Live(1, 0), grid_rules::FirstEmpty(board.liveGrid, 2)));
    EXPECT_THAT(LiveRows(), ElementsAre("G B . . . ."));
}

TEST_F(MoveExecution, HistoryKeepsTheTwoNewestMoves) {
    Load(4, {"R G B Y . . . ."});
    board.playFlag = true;
    const std::pair<int, int> moves[] = {{0, 4}, {1, 5}, {2, 6}};
    for (const auto& [from, to] : moves) {
        // Both cells are looked up in the live grid as the previous move predicted it, so the
        // moves build on each other.
        ASSERT_TRUE(
            ExecuteMove(*grid_rules::TopPiece(board.liveGrid, from), grid_rules::FirstEmpty(board.liveGrid, to)));
    }
    EXPECT_THAT(test::HistoryText(board), ElementsAre("1-5", "2-6"));
}

TEST_F(MoveExecution, PlayedMovesKeepTheTenNewestWhateverTheHistoryForgets) {
    Load(4, {"R B . . . . . ."});
    board.playFlag = true;
    // The red piece goes from column 0 to 2 and back, twelve times.
    for (int move = 0; move < 12; ++move) {
        const int from = move % 2 == 0 ? 0 : 2;
        ASSERT_TRUE(
            ExecuteMove(*grid_rules::TopPiece(board.liveGrid, from), grid_rules::FirstEmpty(board.liveGrid, 2 - from)))
            << move;
    }
    board.moveHistory.clear();
    // Counting from 0, the ten that remain run from move 2, which went from column 0 to 2, to move
    // 11, which went back. Clearing moveHistory does not touch them.
    ASSERT_EQ(board.playedMoves.size(), Board::kPlayedMovesKept);
    EXPECT_EQ(board.playedMoves.front(), (ColumnMove{0, 2}));
    EXPECT_EQ(board.playedMoves.back(), (ColumnMove{2, 0}));
}

// The click takes the piece's x but goes to y = 450, not to its pixelY of 300. Unlike in a drag,
// press and release follow the move with no wait, and the cursor returns 1 ms later.
TEST_F(MoveExecution, LoosePieceIsClickedNearTheBottomOfTheGameArea) {
    board.playFlag = true;
    Cell piece;
    piece.pixelX = 326;
    piece.pixelY = 300;
    ASSERT_TRUE(executor.ClickLoosePiece(&piece));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{98, 130}));
    EXPECT_EQ(board.targetHint.load(), (platform::Point{98, 130}));
    EXPECT_EQ(desktop.ForegroundWindow(), gameWindow);
    EXPECT_EQ(SentMice(desktop), (std::vector<SentMouse>{{kStart, kMove, {326, 450}},
                                                         {kStart, LeftDown, {326, 450}},
                                                         {kStart, LeftUp, {326, 450}},
                                                         {kStart + 1, kMove, kUserCursor}}));
    EXPECT_FALSE(board.noMovePlayedYet);

    // At the board's left edge the hint's x is -2, so a negative x alone does not mean that the
    // hint is unset.
    piece.pixelX = board.boardLeft;
    ASSERT_TRUE(executor.ClickLoosePiece(&piece));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{-2, 130}));
    EXPECT_FALSE(executor.ClickLoosePiece(nullptr));
}

// pixelY is not set, yet the hint equals that of the played click, because its y does not come
// from the piece.
TEST_F(MoveExecution, ShownLoosePieceSendsNothing) {
    Cell piece;
    piece.pixelX = 326;
    ASSERT_TRUE(executor.ClickLoosePiece(&piece));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{98, 130}));
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
    EXPECT_TRUE(board.noMovePlayedYet);
}

// The point is clicked exactly as given, with the same four records and timing as a loose piece.
TEST_F(MoveExecution, GamePointIsClickedOnlyInPlayMode) {
    executor.ClickGamePoint({400, 300});
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
    board.playFlag = true;
    executor.ClickGamePoint({400, 300});
    EXPECT_EQ(SentMice(desktop), (std::vector<SentMouse>{{kStart, kMove, {400, 300}},
                                                         {kStart, LeftDown, {400, 300}},
                                                         {kStart, LeftUp, {400, 300}},
                                                         {kStart + 1, kMove, kUserCursor}}));
}

}  // namespace
}  // namespace quibblo
