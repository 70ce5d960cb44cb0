// What automatic play remembers between moves: refused moves per board,
// boards seen since the last clearing move, and the order in which the
// chooser then offers moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/BoardText.h"
#include "engine/PlayMemory.h"

namespace quibblo {
namespace {

SearchPosition Position(const std::string& boardText) {
    BoardDescription board;
    const auto error = LoadBoardText(boardText, board);
    EXPECT_FALSE(error) << (error ? error->message : "");
    grid_rules::RuleScratch scratch;
    grid_rules::Resolve(board.position.shape, board.position.grid, scratch);
    return board.position;
}

std::string Layout1(const std::string& topRows) {
    std::string text = "layout 1\ngrid\n" + topRows;
    const auto lines = static_cast<int>(std::count(topRows.begin(), topRows.end(), '\n'));
    for (int r = lines; r < 14; ++r) {
        text += ". . . . . .\n";
    }
    return text;
}

TEST(PlayMemory, RefusalsAreKeptPerBoardAndBounded) {
    PlayMemory memory;
    memory.NoteRefused(1, ColumnMove{3, 5});
    memory.NoteRefused(1, ColumnMove{3, 5});
    memory.NoteRefused(2, ColumnMove{0, 1});
    EXPECT_EQ(memory.RefusedOn(1), (std::vector<ColumnMove>{{3, 5}}));
    EXPECT_EQ(memory.RefusedOn(2), (std::vector<ColumnMove>{{0, 1}}));
    EXPECT_TRUE(memory.RefusedOn(3).empty());

    for (std::uint64_t board = 10; board < 10 + PlayMemory::kRefusedLimit; ++board) {
        memory.NoteRefused(board, ColumnMove{0, 1});
    }
    EXPECT_TRUE(memory.RefusedOn(1).empty()) << "the oldest refusal went first";
    EXPECT_FALSE(memory.RefusedOn(10).empty());
}

TEST(PlayMemory, SeenBoardsAreBoundedAndForgottenAfterAClear) {
    PlayMemory memory;
    for (std::uint64_t board = 0; board <= PlayMemory::kSeenLimit; ++board) {
        memory.NoteSeen(board);
    }
    EXPECT_FALSE(memory.Seen(0));
    EXPECT_TRUE(memory.Seen(PlayMemory::kSeenLimit));
    memory.ForgetSeen();
    EXPECT_FALSE(memory.Seen(PlayMemory::kSeenLimit));
}

TEST(PlayMemory, BoardsAreForgottenOnceAMoveThatClearedIsTaken) {
    // Boards 1, 2, 3, ... each left by the move before as predicted.
    const auto played = [](std::uint64_t after, bool clears) {
        Choice choice;
        choice.boardAfter = after;
        choice.clears = clears;
        return choice;
    };
    PlayMemory memory;
    memory.NotePlayed(1, played(2, false));
    memory.NotePlayed(2, played(3, true));
    EXPECT_TRUE(memory.Seen(1)) << "the clearing move is not known to be taken yet";
    memory.NotePlayed(2, played(3, false));
    EXPECT_TRUE(memory.Seen(1)) << "the game refused the clearing move";
    memory.NotePlayed(3, played(4, true));
    memory.NotePlayed(4, played(5, false));
    EXPECT_FALSE(memory.Seen(3)) << "the clearing move was taken";
    EXPECT_TRUE(memory.Seen(4));
    // A new row whose pieces clear with others can leave any board: one that
    // the move did not predict forgets the boards before it.
    memory.NotePlayed(9, played(6, false));
    EXPECT_FALSE(memory.Seen(4));
    EXPECT_TRUE(memory.Seen(9));
}

TEST(GridHash, TellsKindsMarkersAndPinsApart) {
    const SearchPosition plain = Position(Layout1("B G . . . .\n"));
    const SearchPosition pinned = Position(Layout1("B! G . . . .\n"));
    const SearchPosition marked = Position(Layout1("B* G . . . .\n"));
    const SearchPosition swapped = Position(Layout1("G B . . . .\n"));
    const auto hash = [](const SearchPosition& p) { return GridHash(p.shape, p.grid); };
    EXPECT_EQ(hash(plain), hash(Position(Layout1("B G . . . .\n"))));
    EXPECT_NE(hash(plain), hash(pinned));
    EXPECT_NE(hash(plain), hash(marked));
    EXPECT_NE(hash(plain), hash(swapped));
}

TEST(MoveChooser, AMoveBackToASeenBoardComesAfterEveryOther) {
    // Two lone pieces: the search offers only its escape move 0-5; the board
    // it leads to has been seen, so the other moves the game takes come first.
    const SearchPosition position = Position(Layout1("B! G R . . .\n"));
    PlayMemory memory;
    MoveChooser probe(position, SearchStrategy::Classic, memory);
    const auto first = probe.Next();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->circle);

    memory.NoteSeen(first->boardAfter);
    MoveChooser chooser(position, SearchStrategy::Classic, memory);
    const auto avoiding = chooser.Next();
    ASSERT_TRUE(avoiding);
    EXPECT_FALSE(avoiding->circle);
    EXPECT_NE(avoiding->decision.Move(), first->decision.Move());
    bool circleOffered = false;
    while (const auto next = chooser.Next()) {
        circleOffered = circleOffered || next->circle;
    }
    EXPECT_TRUE(circleOffered) << "the circle is still offered when nothing else is left";
}

TEST(MoveChooser, OnlyPiecesLeavingTheBoardCountAsAClear) {
    // Three bubbles or three stars in a column are as many as a clearing
    // group on this layout, yet nothing leaves the board: the boards seen
    // before stay remembered.
    struct Case {
        const char* what;
        const char* rows;
        ColumnMove move;
        bool clears;
    };
    const Case cases[] = {
        {"bubbles joining bubbles", "U U G . . .\nU . . . . .\n", {1, 0}, false},
        {"stars joining stars", "S G S . . .\nS . . . . .\n", {2, 0}, false},
        {"plain pieces completing a group", "B G B . . .\nB . . . . .\n", {2, 0}, true},
    };
    for (const Case& c : cases) {
        const SearchPosition position = Position(Layout1(c.rows));
        PlayMemory memory;
        MoveChooser chooser(position, SearchStrategy::Classic, memory);
        bool offered = false;
        while (const auto choice = chooser.Next()) {
            if (choice->decision.Move() == c.move) {
                offered = true;
                EXPECT_EQ(choice->clears, c.clears) << c.what;
            }
        }
        EXPECT_TRUE(offered) << c.what;
    }
}

TEST(MoveChooser, NothingIsLeftWhenEveryMoveWasRefused) {
    SearchPosition position = Position(Layout1("B! G . . . .\n"));
    PlayMemory memory;
    for (int to = 0; to < 6; ++to) {
        if (to != 1) {
            position.refused.push_back(ColumnMove{1, to});
        }
    }
    MoveChooser chooser(position, SearchStrategy::Classic, memory);
    EXPECT_FALSE(chooser.Next());
}

}  // namespace
}  // namespace quibblo
