/*
 * Loads boards written as rows of text, runs the move search on them and checks which
 * column-to-column move it picks, at which stage, and what playing it leaves behind. Most cases go
 * through one fixture: Load fills the board, SearchAndPlay searches it and writes
 * board.lastSearch, and the assertions read that record together with the history, pause, hints,
 * status and recorded mouse input. Switches such as playFlag and strategy live on the same board
 * and outlast a Load, so a case sets them before it searches. The FindAndPlayMove cases put a
 * scripted reader in front, because that call reads the board first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopBoard.h"
#include "SentInput.h"
#include "engine/BoardReader.h"
#include "engine/Candidates.h"
#include "engine/MovePlayer.h"
#include "engine/MoveString.h"

namespace quibblo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The board of the pinned-escape, bucket and crowding cases: column 0 stands
// tall with alternating green and yellow and cannot be picked up.
std::vector<std::string> TallPinnedColumn(int height, const std::vector<std::string>& rest) {
    // Rows run from the top of the board downwards, and each string in rest must hold seven
    // tokens, for columns 1 to 7. With height 12, rows 0 to 10 alternate G and Y and row 11 is
    // "Y!"; rows beyond the end of rest get seven empty cells.
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
        std::string token = r % 2 == 0 ? "G" : "Y";
        // The last row is the hanging end, where pieces are picked up, so one pin there holds the
        // whole column.
        if (r == height - 1) {
            token += "!";
        }
        rows.push_back(token + " " +
                       (r < static_cast<int>(rest.size()) ? rest[static_cast<std::size_t>(r)] : ". . . . . . ."));
    }
    return rows;
}

class MoveSearch : public test::DesktopBoard {
protected:
    // Column numbers of the last decision as text, such as "0-5". It is meaningful only after a
    // search that found a move.
    std::string ChosenMove() const {
        return FormatMoveString(board.lastSearch.source.column, board.lastSearch.target.column);
    }

    // Built without a reader, so it can search a loaded board but FindAndPlayMove on it fails. The
    // base class is constructed first, so board and executor already exist here.
    MovePlayer player{board, executor};
};

// The history rules need the reverse of a move to recognise an undo. A move from a column to
// itself is its own reverse.
TEST(ReverseMove, SwapsTheTwoColumns) {
    EXPECT_EQ((ColumnMove{3, 5}.Reversed()), (ColumnMove{5, 3}));
    EXPECT_EQ((ColumnMove{12, 3}.Reversed()), (ColumnMove{3, 12}));
    EXPECT_EQ((ColumnMove{0, 0}.Reversed()), (ColumnMove{0, 0}));
}

// Most rows improve or worsen one criterion and push the later ones the opposite way, which proves
// the order of the rules and not merely their direction.
TEST(CandidateOrdering, FirstRuleThatTellsCandidatesApartDecides) {
    struct Case {
        const char* name;
        MoveMetrics later;
        int laterSourceRow, laterTargetRow;
        bool replaces;
    };
    // The values are cleared 5, tallest column 6, spread 2, no marked hit and 0 bubbles. A later
    // candidate with 4 cleared and 2 bubbles wins because 4 + 2 = 6 beats 5.
    const MoveMetrics base{5, 6, 2, false, 0};
    const Case cases[] = {
        {"marked hit beats any count", {1, 13, 3, true, 0}, 0, 9, true},
        {"more cleared", {6, 6, 2, false, 0}, 2, 4, true},
        {"cleared plus bubbles", {4, 6, 2, false, 2}, 2, 4, true},
        {"fewer cleared plus bubbles", {4, 1, 1, false, 0}, 9, 0, false},
        {"lower tallest column", {5, 5, 2, false, 0}, 2, 4, true},
        {"higher tallest column", {5, 7, 1, false, 0}, 9, 0, false},
        {"smaller spread", {5, 6, 1, false, 0}, 2, 4, true},
        {"larger spread", {5, 6, 3, false, 0}, 9, 0, false},
        {"source hangs lower", {5, 6, 2, false, 0}, 3, 9, true},
        {"source hangs higher", {5, 6, 2, false, 0}, 1, 0, false},
        {"shorter target column", {5, 6, 2, false, 0}, 2, 3, true},
        {"taller target column", {5, 6, 2, false, 0}, 2, 5, false},
        {"all equal: the earlier stays", {5, 6, 2, false, 0}, 2, 4, false},
    };
    for (const Case& c : cases) {
        // The candidates hold pointers to these cells, so the cells must outlive the comparison.
        // Rows 2 and 4 are the base values that the last tie-breaks are measured against.
        Cell bestSource, bestTarget, laterSource, laterTarget;
        bestSource.row = 2;
        bestTarget.row = 4;
        laterSource.row = c.laterSourceRow;
        laterTarget.row = c.laterTargetRow;
        const Candidate best{&bestSource, &bestTarget, base};
        const Candidate later{&laterSource, &laterTarget, c.later};
        // The challenger goes first. A full tie must give false, so that the candidate found
        // earlier keeps its place.
        EXPECT_EQ(Outranks(later, best), c.replaces) << c.name;
    }
}

TEST_F(MoveSearch, SpecialPairIsPlayedAtOnceWithItsPause) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string header;
        bool pair;
        std::string move;
        int pause;
    };
    // In the heart case both 0-1 and 1-0 would bring the halves together, and the scan settles on
    // source column 0. Fish count as a pair only while the header says that markers are left.
    const Case cases[] = {
        {"star", {"S B . . . .", ". s . . . ."}, "", true, "0-1", 500},
        {"star, outline first", {"s B . . . .", ". S . . . ."}, "", true, "0-1", 500},
        {"heart, from the first source column", {"B h . . . .", "H . . . . ."}, "", true, "0-1", 1000},
        {"fish with a marker", {"f B . . . .", ". F . . . ."}, "markers left\n", true, "0-1", 500},
        {"fish without markers", {"f B . . . .", ". F . . . ."}, "", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(1, c.rows, c.header);
        // The pause lives on the shared board. The fish case with a marker leaves 500 there, while
        // the one after it expects 0.
        board.bonusPause = 0;
        ASSERT_TRUE(player.SearchAndPlay());
        EXPECT_EQ(board.lastSearch.stage == SearchStage::Pair, c.pair);
        EXPECT_EQ(board.bonusPause.load(), c.pause);
        // A pair is taken without being ranked, so it carries no metrics. The fish board without
        // markers still yields a move, from a different stage.
        if (c.pair) {
            EXPECT_EQ(ChosenMove(), c.move);
            EXPECT_FALSE(board.lastSearch.metrics.has_value());
            // The target is the partner piece, not the cell below it.
            const CellPosition target = board.lastSearch.target;
            EXPECT_TRUE(IsPairKind(board.liveGrid[target.row][target.column].kind));
        }
    }
}

// The history holds two moves: adding 0-1 to 3-4, 4-3 drops the oldest. Unlike an ordinary move
// that clears enough, a pair move does not empty it. The whole drag amounts to seven mouse inputs.
TEST_F(MoveSearch, PlayedPairMoveAppendsToTheHistory) {
    Load(1, {"S B . . . .", ". s . . . ."}, "history 3-4 4-3\n");
    board.playFlag = true;
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Pair);
    EXPECT_THAT(test::HistoryText(board), ElementsAre("4-3", "0-1"));
    EXPECT_EQ(test::SentMice(desktop).size(), 7u);
}

// All hanging pieces differ, so no move joins anything and the one-move stage passes. Marking the
// red makes picking it up worthwhile by itself, hence source column 2.
TEST_F(MoveSearch, MoveThatJoinsNothingIsKeptOnlyWhenItReachesAMarkedPiece) {
    Load(1, {"B G R . . ."});
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_NE(board.lastSearch.stage, SearchStage::Single);

    Load(1, {"B G R* . . ."});
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Single);
    EXPECT_EQ(board.lastSearch.source.column, 2);
    EXPECT_TRUE(board.lastSearch.metrics->markedHit);
}

TEST_F(MoveSearch, HistoryRulesSkipRepeatsAndUndos) {
    // Column 0's blue joins column 5's, or the other way round; on the first
    // board nothing clears, on the second three blues clear either way.
    const std::vector<std::string> joining = {"B G O P Y B"};
    // A move carries the whole run of equal pieces: 0-5 adds one blue to two, 5-0 adds two blues
    // to one, and both make three.
    const std::vector<std::string> clearing = {"R G O P Y B", "B . . . . B"};
    struct Case {
        const char* name;
        const std::vector<std::string>& rows;
        std::string history;
        std::string move;  // empty: the one-move search finds nothing
    };
    // A move is skipped when it equals both remembered moves, or when it reverses the newest and
    // clears nothing. After 0-5 0-5 on the joining board, 0-5 falls to the first rule and 5-0 to
    // the second, so nothing is left. On the clearing board the second rule does not apply, and
    // 5-0 remains.
    const Case cases[] = {
        {"no history", joining, "", "0-5"},
        {"undoing the newest move that clears nothing", joining, "history 0-5 5-0\n", "5-0"},
        {"one entry is no history rule", joining, "history 5-0\n", "0-5"},
        {"repeating both remembered moves, or undoing them", joining, "history 0-5 0-5\n", ""},
        {"an undo that clears is allowed", clearing, "history 0-5 5-0\n", "0-5"},
        {"a repeat of both is skipped even when it clears", clearing, "history 0-5 0-5\n", "5-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(1, c.rows, c.history);
        ASSERT_TRUE(player.SearchAndPlay());
        // A later stage may still supply a move, so the player reports success and only the stage
        // shows that the one-move search came up empty.
        if (c.move.empty()) {
            EXPECT_NE(board.lastSearch.stage, SearchStage::Single);
        } else {
            EXPECT_EQ(board.lastSearch.stage, SearchStage::Single);
            EXPECT_EQ(ChosenMove(), c.move);
        }
    }
}

TEST_F(MoveSearch, PlayedMoveThatClearsEnoughEmptiesTheHistory) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> history;
    };
    // Both boards start with 0-1 remembered and play 0-5. Three blues clear on the first and wipe
    // the history; two blues merely join on the second, so the move is appended.
    const Case cases[] = {
        {{"R G O P Y B", "B . . . . B"}, {}},
        {{"B G O P Y B"}, {"0-1", "0-5"}},
    };
    for (const Case& c : cases) {
        Load(1, c.rows, "history 0-1\n");
        board.playFlag = true;
        ASSERT_TRUE(player.SearchAndPlay());
        EXPECT_EQ(ChosenMove(), "0-5");
        EXPECT_THAT(test::HistoryText(board), ElementsAreArray(c.history));
    }
}

TEST_F(MoveSearch, TallCandidateGoesToTheSecondBucket) {
    // Column 0: alternating yellow and green under three reds, the lowest
    // pinned. 1-0 joins a fourth red to them (the best count); 3-2 joins two
    // oranges.
    auto redsOnTop = [](int height) {
        std::vector<std::string> rows;
        for (int r = 0; r < height; ++r) {
            // The pin stops the three reds from being carried over to column 1, which leaves 1-0
            // as the way to join them. At height 9 they fill rows 6 to 8.
            const std::string left = r >= height - 3 ? (r == height - 1 ? "R!" : "R") : (r % 2 == 0 ? "Y" : "G");
            const char* rest = r == 0 ? "B O P . . . ." : r == 1 ? "R . O . . . ." : ". . . . . . .";
            rows.push_back(left + " " + rest);
        }
        return rows;
    };
    // Column 0 grows from 9 to 10 pieces under 1-0, which is still within the preferred bucket.
    Load(4, redsOnTop(9));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(ChosenMove(), "1-0") << "leaving 10 pieces, the larger group wins";

    Load(4, redsOnTop(10));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Single);
    EXPECT_EQ(ChosenMove(), "3-2") << "leaving 11 pieces, it goes to the second bucket";
    EXPECT_EQ(board.lastSearch.source, (CellPosition{1, 3}));
    // The tallest column after 3-2 is the untouched column 0, with its 10 pieces.
    EXPECT_EQ(board.lastSearch.metrics->height, 10);
}

TEST_F(MoveSearch, LookaheadCandidateGoesToTheSecondBucketOnlyFromTwelvePieces) {
    // Moving column 0's star away lets column 3's three reds join the red
    // under it (four of a kind); column 0 then holds height + 2 pieces.
    // Elsewhere, moving column 7's heart away lets column 6's orange join
    // another: a weaker pair of moves that keeps the board low.
    auto starOverRed = [](int height) {
        // The board is filled by column here, though Load wants rows, so the cells are joined into
        // row strings at the end.
        std::vector<std::vector<std::string>> cells(kRows, std::vector<std::string>(8, "."));
        for (int r = 0; r < height - 2; ++r) {
            cells[r][0] = r % 2 == 0 ? "G" : "Y";
        }
        // At height 9 the red is in row 7 and the star in row 8. Taking the star away leaves 8
        // pieces, and three reds make 11.
        cells[height - 2][0] = "R";
        cells[height - 1][0] = "S";
        const char* column3[] = {"O", "R", "R", "R"};
        const char* column7[] = {"Y", "O", "H"};
        for (int r = 0; r < 4; ++r) {
            cells[r][3] = column3[r];
        }
        for (int r = 0; r < 3; ++r) {
            cells[r][7] = column7[r];
        }
        // The columns now end in S, P, B, R, F, G, O and H, all different. No single move joins
        // anything and no pair is within reach, so the search has to look two moves ahead.
        cells[0][1] = "P";
        cells[0][2] = "B";
        cells[0][4] = "F";
        cells[0][5] = "G";
        cells[0][6] = "O";
        std::vector<std::string> rows;
        for (const auto& row : cells) {
            std::string text;
            for (const std::string& token : row) {
                text += (text.empty() ? "" : " ") + token;
            }
            rows.push_back(text);
        }
        return rows;
    };
    // Eleven pieces would already send a one-move candidate to the second bucket; the look-ahead
    // tolerates one more than that stage does.
    Load(4, starOverRed(9));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Lookahead);
    EXPECT_EQ(board.lastSearch.source.column, 0) << "11 pieces still count as preferred in the look-ahead";
    EXPECT_EQ(board.lastSearch.metrics, (MoveMetrics{4, 11, 1, false, 0}));

    Load(4, starOverRed(10));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Lookahead);
    EXPECT_NE(board.lastSearch.source.column, 0) << "12 pieces do not";
    // The fallback is the pair of oranges in column 7, once its heart is gone.
    EXPECT_EQ(board.lastSearch.metrics->cleared, 2);
}

TEST_F(MoveSearch, CrowdedBoardTakesTheEscapeMoveFirst) {
    // These rows leave an orange at the end of columns 2 and 3, so 3-2 is an ordinary joining
    // move. At 12 pieces the crowded stage must win over it.
    const std::vector<std::string> oranges = {". O P . . . .", ". . O . . . ."};
    Load(4, TallPinnedColumn(11, oranges));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Single) << "11 pieces are not yet crowded";

    board.strategy = SearchStrategy::Unfiltered;
    Load(4, TallPinnedColumn(12, oranges));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Crowded);
    EXPECT_EQ(ChosenMove(), "0-7") << "unfiltered: the tallest column, even pinned, to the last of the shortest";
    // Rows count from 0, so the twelfth piece is in row 11.
    EXPECT_EQ(board.lastSearch.source, (CellPosition{11, 0}));
    EXPECT_EQ(board.lastSearch.target, (CellPosition{0, 7}));

    // With column 0 pinned, column 3 is the next tallest with two pieces. Columns 1 and 4 to 7 are
    // empty, and the last of them is the target.
    board.strategy = SearchStrategy::Classic;
    Load(4, TallPinnedColumn(12, oranges));
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Crowded);
    EXPECT_EQ(ChosenMove(), "3-7") << "classic: the tallest column whose piece may be picked up";
}

TEST_F(MoveSearch, PinnedPieceIsMovedOnlyByTheUnfilteredEscape) {
    board.strategy = SearchStrategy::Unfiltered;
    Load(1, {"B! . . . . ."});
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Escape);
    EXPECT_EQ(ChosenMove(), "0-5");

    // No reload is needed: playFlag is off, so the previous search showed its move without
    // changing the board.
    board.strategy = SearchStrategy::Classic;
    EXPECT_FALSE(player.SearchAndPlay()) << "classic: a pinned piece is never picked up";
}

TEST_F(MoveSearch, EscapeGoesFromTallestToShortestWithinTheHistoryRules) {
    struct Case {
        std::vector<std::string> rows;
        std::string history;
        bool found;
        std::string move;
    };
    // With no history the last empty column wins, giving 0-4. Repeating both remembered moves
    // rules that out, and so does undoing the newest move 4-0, which leaves 0-3. An empty board
    // has no piece to move.
    const Case cases[] = {
        {{"B G Y . .", "G . B . .", "Y . . . ."}, "", true, "0-4"},
        {{"B G Y . .", "G . B . .", "Y . . . ."}, "history 0-4 0-4\n", true, "0-3"},
        {{"B G Y . .", "G . B . .", "Y . . . ."}, "history 1-2 4-0\n", true, "0-3"},
        {{"B G Y . .", "G . B . ."}, "", true, "0-4"},  // equal heights keep column order
        {{". . . . ."}, "", false, ""},
    };
    for (const Case& c : cases) {
        Load(0, c.rows, c.history);
        grid_rules::RuleScratch scratch;
        const std::optional<SearchDecision> escape =
            FindEscapeMove(board.liveGrid, board.Shape(), board.moveHistory, {}, board.strategy.load(), scratch);
        EXPECT_EQ(escape.has_value(), c.found);
        if (escape) {
            EXPECT_EQ(FormatMoveString(escape->Move()), c.move) << c.history;
            // The decision must name the exact cells: the piece at the hanging end and the free
            // cell where it lands, which are (2, 0) and (0, 4) in the first case.
            const Cell* top = grid_rules::TopPiece(board.liveGrid, escape->source.column);
            const Cell* landing = grid_rules::FirstEmpty(board.liveGrid, escape->target.column);
            ASSERT_NE(top, nullptr);
            ASSERT_NE(landing, nullptr);
            EXPECT_EQ(escape->source, (CellPosition{top->row, top->column}));
            EXPECT_EQ(escape->target, (CellPosition{landing->row, landing->column}));
        }
    }
}

TEST_F(MoveSearch, LookaheadPlaysTheFirstMoveOfTheBestPair) {
    // Moving the blue away lets column 2's red complete column 0's reds.
    Load(1, {"R G R . . .", "R Y . . . .", "B O . . . ."});
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Lookahead);
    EXPECT_EQ(ChosenMove(), "0-3");
    EXPECT_EQ(board.lastSearch.source, (CellPosition{2, 0}));
    // The metrics describe the board after both moves, with three reds together, although only the
    // first move is played now.
    EXPECT_EQ(board.lastSearch.metrics, (MoveMetrics{3, 3, 1, false, 0}));
}

// The blue goes to column 2, since dropping it on column 1 would cover the other star. The pause
// stays 0 because the pair itself has not been played yet.
TEST_F(MoveSearch, LookaheadPlaysTheMoveThatUncoversASpecialPair) {
    Load(1, {"S s . . . .", "B . . . . ."});
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Lookahead);
    EXPECT_EQ(ChosenMove(), "0-2");
    EXPECT_EQ(board.lastSearch.target, (CellPosition{0, 2}));
    EXPECT_FALSE(board.lastSearch.metrics.has_value());
    EXPECT_EQ(board.bonusPause.load(), 0);
}

TEST_F(MoveSearch, ShowModeSendsNothingAndKeepsTheBoard) {
    Load(1, {"R G R . . .", "R Y . . . .", "B O . . . ."}, "history 4-5\n");
    const std::vector<std::string> before = LiveRows();
    // The old hints are cleared so that the values checked below must come from this search. For
    // the move 0-3 they lie 75 pixels apart, 25 for each column.
    board.ResetHints();
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
    EXPECT_EQ(LiveRows(), before);
    EXPECT_THAT(test::HistoryText(board), ElementsAre("4-5"));
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{0, 130}));
    EXPECT_EQ(board.targetHint.load(), (platform::Point{75, 130}));
}

TEST_F(MoveSearch, HeldButtonRefusesEveryStage) {
    Load(1, {"R G R . . .", "R Y . . . .", "B O . . . ."});
    board.playFlag = true;
    // This board normally gives a look-ahead move. With the left button already down, a drag could
    // not start cleanly, so no stage may choose, send or remember anything.
    desktop.SetKeyDown(platform::VirtualKey::LeftButton, true);
    EXPECT_FALSE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::None);
    EXPECT_THAT(desktop.InputLog(), IsEmpty());
    EXPECT_THAT(board.moveHistory, IsEmpty());
}

TEST_F(MoveSearch, ClickModeClicksTheLowestLoosePiece) {
    board.clickMode = true;
    EXPECT_TRUE(player.SearchAndPlay()) << "an empty list still counts as done";
    EXPECT_EQ(board.lastSearch.stage, SearchStage::None);

    board.playFlag = true;
    // Larger y is lower on the screen. Two pieces share y 310, and the first in the list, at x
    // 220, is clicked.
    const int pieces[][2] = {{200, 0}, {220, 310}, {240, 300}, {260, 310}};
    for (const auto& [x, y] : pieces) {
        Cell piece;
        piece.pixelX = x;
        piece.pixelY = y;
        board.loosePieces.push_back(piece);
    }
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::LoosePiece);
    EXPECT_EQ(test::SentMice(desktop).at(0).cursor, (platform::Point{220, 450}));
}

// A read, and a way to a new game, that the test scripts.
class ScriptedReader final : public BoardReader {
public:
    explicit ScriptedReader(std::function<bool(Board&)> read, bool newGameStarts = false)
        : read_(std::move(read)), newGameStarts_(newGameStarts) {}
    bool ReadBoard(Board& board) override { return read_(board); }
    // Counts the requests separately from the answer, so a test can tell a new game that was never
    // asked for from one that was refused.
    bool StartNewGame(Board&) override {
        ++newGamesAsked;
        return newGameStarts_;
    }

    int newGamesAsked = 0;

private:
    std::function<bool(Board&)> read_;
    bool newGameStarts_;
};

TEST_F(MoveSearch, FindAndPlayMoveSearchesOnlyAfterASuccessfulRead) {
    Load(1, {"S B . . . .", ". s . . . ."});
    // The stale pause must be gone even though this call fails before any search.
    board.bonusPause = 500;
    EXPECT_FALSE(player.FindAndPlayMove()) << "a player without a reader finds no game";
    EXPECT_EQ(board.bonusPause.load(), 0);

    bool readOk = false;
    // The lambda captures readOk by reference, so flipping the flag later changes what the same
    // reader reports.
    ScriptedReader reader([&](Board&) { return readOk; });
    MovePlayer reading(board, executor, reader);
    EXPECT_FALSE(reading.FindAndPlayMove());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::None);

    readOk = true;
    EXPECT_TRUE(reading.FindAndPlayMove());
    EXPECT_EQ(board.lastSearch.stage, SearchStage::Pair);
    EXPECT_EQ(board.bonusPause.load(), 500);
}

TEST_F(MoveSearch, StopRequestStartsNoMoveButLetsARunningDragFinish) {
    Load(1, {"R G R . . .", "R Y . . . .", "B O . . . ."});
    board.playFlag = true;
    ScriptedReader reader([](Board&) { return true; });
    MovePlayer reading(board, executor, reader);

    board.stopRequest.Raise();
    EXPECT_FALSE(reading.FindAndPlayMove());
    EXPECT_THAT(desktop.InputLog(), IsEmpty());

    board.stopRequest.Clear();
    // The hook runs while the drag waits. Stopping halfway would leave the button held down, so
    // all seven inputs must still go out, the last at 269 ticks after the start, and the call
    // still reports success.
    clock.SetWaitHook([this](std::uint32_t now) {
        if (now == kStart + 1) {
            board.stopRequest.Raise();  // right after the button went down
        }
    });
    EXPECT_TRUE(reading.FindAndPlayMove());
    const std::vector<test::SentMouse> sent = test::SentMice(desktop);
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent.back().time, kStart + 269);
    EXPECT_FALSE(desktop.IsKeyDown(platform::VirtualKey::LeftButton));
}

TEST_F(MoveSearch, AMoveTheGameDidNotTakeIsNotTriedAgainOnThatBoard) {
    board.playFlag = true;
    Load(1, {"B G O P Y B"});
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(ChosenMove(), "0-5");

    // The next read shows the same board: the game refused the move.
    Load(1, {"B G O P Y B"});
    // The player remembers what it played and on which board. Finding that board unchanged, it
    // rules 0-5 out and looks for another move without giving up.
    ASSERT_TRUE(player.SearchAndPlay());
    EXPECT_EQ(board.statusText.Get(), "Move 0-5 refused; trying another");
    EXPECT_NE(ChosenMove(), "0-5");
    EXPECT_FALSE(board.stuck);
}

TEST_F(MoveSearch, NoMoveLeftStartsANewGameWhereItCanAndIsStuckOtherwise) {
    // A new game is requested only with playFlag, autoPlay and newGameIfStuck all on. If automatic
    // play gets none, whether refused or not requested, the board becomes stuck.
    const struct {
        bool playFlag;
        bool autoPlay;
        bool newGameIfStuck;
        bool gameOffersNewGame;
        int newGamesAsked;
        bool stuck;
        const char* status;
    } cases[] = {
        {false, false, true, true, 0, false, ""},  // show mode only shows
        {true, true, true, true, 1, false, "Starting new game"},
        {true, true, true, false, 1, true, "Stuck: no move left"},
        {true, true, false, true, 0, true, "Stuck: no move left"},
        // Play Hint: one move asked for never gives up the user's game.
        {true, false, true, true, 0, false, "No move left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playFlag << c.autoPlay << c.newGameIfStuck << c.gameOffersNewGame);
        // The board is shared by all cases: the fourth leaves stuck set, and the fifth expects it
        // to be false.
        board.stuck = false;
        board.statusText.Set("");
        board.playFlag = c.playFlag;
        board.autoPlay = c.autoPlay;
        board.newGameIfStuck = c.newGameIfStuck;
        ScriptedReader reader([](Board&) { return true; }, c.gameOffersNewGame);
        MovePlayer reading(board, executor, reader);
        // Both pieces are pinned, so the classic search finds nothing. The result is false even
        // when a new game starts, because no move was played.
        Load(1, {"B! G! . . . ."});
        EXPECT_FALSE(reading.FindAndPlayMove());
        EXPECT_EQ(reader.newGamesAsked, c.newGamesAsked);
        EXPECT_EQ(board.stuck.load(), c.stuck);
        EXPECT_EQ(board.statusText.Get(), c.status);
    }
}

// The counterpart of the refused-move case: this strategy repeats 0-5 on an unchanged board, and
// it never becomes stuck here because it also drags pinned pieces.
TEST_F(MoveSearch, UnfilteredKeepsNoMemory) {
    board.strategy = SearchStrategy::Unfiltered;
    board.playFlag = true;
    for (int i = 0; i < 2; ++i) {
        Load(1, {"B G O P Y B"});
        ASSERT_TRUE(player.SearchAndPlay());
        EXPECT_EQ(ChosenMove(), "0-5") << "the same move again, as first built";
    }
    Load(1, {"B! G! . . . ."});
    EXPECT_TRUE(player.SearchAndPlay()) << "it drags the pinned piece, which the game refuses";
    EXPECT_FALSE(board.stuck);
}

}  // namespace
}  // namespace quibblo
