/*
 * Exercises the plain-text board format in both directions: LoadBoardText parses a text into a
 * board, while FormatBoardText and GridJson write one out. The first tests load good texts and
 * compare the result or its printed form; the parameterised test feeds in one faulty text per case
 * and expects a line number, a message and an untouched board. EmptyRows pads the grids, because a
 * text must hold all 14 rows to load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixtures.h"

namespace quibblo {
namespace {

std::string EmptyRows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += row + "\n";
    }
    return text;
}

// Has five tokens, so it fits layout 0 only. It must stay above kGrid and kErrorCases, which are
// built from it during static initialisation in order of definition.
const std::string kFiveEmpty = ". . . . .";

TEST(BoardTextTest, LoadsLayoutHistoryMarkersAndFlags) {
    // Mixes what the loader must tolerate: a comment, a blank line, a CRLF line end and a tab
    // between tokens.
    const std::string text =
        "# a comment\n\nlayout 1\r\nhistory 2-5 5-0\nmarkers right\ngrid\n"
        "B*! U\tS . h f\n" +
        EmptyRows(13, ". . . . . .");
    auto boardOwner = test::NewBoard();
    Board& board = *boardOwner;
    ASSERT_FALSE(LoadBoardText(text, board).has_value());
    EXPECT_EQ(board.layoutIndex, 1);
    EXPECT_EQ(board.columns, 6);
    EXPECT_EQ(board.minGroup, 3);
    EXPECT_EQ(board.boardLeft, 181);
    EXPECT_EQ(test::HistoryText(board), (std::vector<std::string>{"2-5", "5-0"}));
    EXPECT_TRUE(board.rightMarkerFlag);
    EXPECT_FALSE(board.leftMarkerFlag);
    const Cell& first = board.liveGrid[0][0];
    EXPECT_EQ(first.kind, PieceKind::Blue);
    EXPECT_TRUE(first.marked);
    EXPECT_TRUE(first.pinned);
    EXPECT_EQ(board.liveGrid[0][2].kind, PieceKind::Star);
    EXPECT_EQ(board.liveGrid[0][5].kind, PieceKind::FishOutline);
    // Serials count row by row over the columns in use: with six columns, row 0 ends at 5 and row
    // 1 starts at 6.
    EXPECT_EQ(board.liveGrid[0][5].serial, 5);
    EXPECT_EQ(board.liveGrid[1][0].serial, 6);
    EXPECT_EQ(board.liveGrid[0][6].kind, PieceKind::Empty) << "columns beyond the layout are emptied";
}

TEST(BoardTextTest, PrinterOutputLoadsBackToTheSameBoard) {
    // Written exactly as the printer writes, with the same line order and single spaces, so that
    // the printed text can be compared with it character for character. History 7-0 uses the
    // highest and lowest column of this eight-column layout.
    const std::string text =
        "layout 2\nhistory 7-0\nmarkers both\nnext-row 3\ngrid\n"
        "B* G! O*! P R Y U s\n"
        "S h H f F . . .\n" +
        EmptyRows(12, ". . . . . . . .");
    auto firstOwner = test::NewBoard();
    Board& first = *firstOwner;
    ASSERT_FALSE(LoadBoardText(text, first).has_value());
    const std::string printed = FormatBoardText(first);
    EXPECT_EQ(printed, text);
    auto secondOwner = test::NewBoard();
    Board& second = *secondOwner;
    ASSERT_FALSE(LoadBoardText(printed, second).has_value());
    EXPECT_EQ(FormatBoardText(second), printed);
    EXPECT_EQ(second.liveGrid[0][2].kind, PieceKind::Orange);
    EXPECT_TRUE(second.liveGrid[0][2].marked && second.liveGrid[0][2].pinned);
    EXPECT_EQ(second.movesUntilNewRow, 3);

    // The search takes the counter and the layout the rows are dealt for.
    BoardDescription description;
    ASSERT_FALSE(LoadBoardText(printed, description).has_value());
    EXPECT_EQ(description.position.movesUntilNewRow, 3);
    ASSERT_TRUE(description.position.layout.has_value());
    EXPECT_EQ(description.position.layout->colours, 5);
}

TEST(BoardTextTest, DefaultMarkersAndNoHistoryPrintCanonically) {
    auto boardOwner = test::NewBoard();
    Board& board = *boardOwner;
    ASSERT_FALSE(LoadBoardText("layout 0\ngrid\n" + EmptyRows(14, kFiveEmpty), board).has_value());
    // The printer writes the markers line even when the text had none, but leaves out history and
    // next-row when they are not set.
    EXPECT_EQ(FormatBoardText(board), "layout 0\nmarkers none\ngrid\n" + EmptyRows(14, kFiveEmpty));
}

TEST(BoardTextTest, GridJsonListsFourteenRowsOfTokens) {
    auto board = test::MakeBoard(0, {"B* . U! . R"});
    const std::string json = GridJson(*board, board->liveGrid);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(json.rfind("[\"B* . U! . R\",\". . . . .\",", 0), 0u) << json;
    // Two quotes for each of the 14 row strings; the tokens themselves contain none.
    EXPECT_EQ(std::count(json.begin(), json.end(), '"'), 28);
}

// One faulty text and the error it must give; line counts from 1.
struct ErrorCase {
    const char* name;
    std::string text;
    int line;
    const char* message;  // a part of the expected message
};

class BoardTextErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(BoardTextErrorTest, NamesTheLineAndTheFaultAndLeavesTheBoardAlone) {
    const ErrorCase& c = GetParam();
    auto boardOwner = test::NewBoard();
    Board& board = *boardOwner;
    // Gives the board a history of its own, so that a loader writing into it before the whole text
    // is accepted would be noticed. Many cases fail after a valid "layout 0", which would have
    // changed the columns from 10 to 5.
    board.moveHistory = {ColumnMove{1, 2}};
    const auto error = LoadBoardText(c.text, board);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, c.line) << error->message;
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    EXPECT_EQ(board.columns, 10);
    EXPECT_EQ(test::HistoryText(board), (std::vector<std::string>{"1-2"}));
}

// A complete, valid grid for layout 0, appended so that the header line under test is the only
// fault in the text.
const std::string kGrid = "grid\n" + EmptyRows(14, kFiveEmpty);

const ErrorCase kErrorCases[] = {
    {"Empty", "", 1, "missing 'layout'"},
    {"MissingGrid", "layout 0\nhistory 1-2\n", 3, "missing 'grid'"},
    {"GridBeforeLayout", "# x\ngrid\n", 2, "'grid' before 'layout'"},
    {"UnknownLayout", "layout 5\n" + kGrid, 1, "unknown layout '5'"},
    {"LayoutNotANumber", "layout four\n" + kGrid, 1, "unknown layout 'four'"},
    {"LayoutTwice", "layout 0\nlayout 1\n" + kGrid, 2, "twice"},
    {"UnknownKeyword", "layout 0\ncolumns 5\n" + kGrid, 2, "unknown keyword 'columns'"},
    {"MalformedHistory", "layout 0\nhistory 1-\n" + kGrid, 2, "malformed history move '1-'"},
    {"HistoryWithLeadingZero", "layout 0\nhistory 01-2\n" + kGrid, 2, "malformed history"},
    {"HistoryWithSign", "layout 0\nhistory +1-2\n" + kGrid, 2, "malformed history"},
    {"ThreeHistoryEntries", "layout 0\nhistory 1-2 2-3 3-4\n" + kGrid, 2, "more than 2"},
    {"HistoryColumnOutsideLayout", "layout 0\nhistory 1-5\n" + kGrid, 2, "outside the layout"},
    {"UnknownMarkers", "layout 0\nmarkers top\n" + kGrid, 2, "none, left, right, both"},
    {"NextRowZero", "layout 0\nnext-row 0\n" + kGrid, 2, "1 to 7"},
    {"NextRowBeyondTheCounter", "layout 0\nnext-row 8\n" + kGrid, 2, "1 to 7"},
    {"NextRowTwice", "layout 0\nnext-row 2\nnext-row 2\n" + kGrid, 3, "twice"},
    {"TooFewTokens", "layout 0\ngrid\n. . . .\n", 3, "grid row 0 has 4 tokens"},
    {"TooManyTokens", "layout 0\ngrid\n" + EmptyRows(2, kFiveEmpty) + ". . . . . .\n", 5, "grid row 2 has 6"},
    {"UnknownToken", "layout 0\ngrid\n. . X . .\n", 3, "unknown token 'X' in grid row 0, column 2"},
    {"ControlCharacterIsNotEchoed", "layout 0\ngrid\n. \x1b[2J . . .\n", 3, "unknown token '?[2J'"},
    {"FlagsOnEmpty", "layout 0\ngrid\n. .* . . .\n", 3, "flags on an Empty cell"},
    {"FlagsInWrongOrder", "layout 0\ngrid\n. B!* . . .\n", 3, "wrong order"},
    {"RepeatedFlag", "layout 0\ngrid\n. B** . . .\n", 3, "unknown token 'B**'"},
    {"TooFewRows", "layout 0\ngrid\n" + EmptyRows(13, kFiveEmpty), 16, "after 13 of 14 grid rows"},
    {"TooManyRows", "layout 0\n" + kGrid + "# fine\n\n" + kFiveEmpty + "\n", 19, "after the 14 grid rows"},
    {"GridWithArguments", "layout 0\ngrid 14\n", 2, "'grid' takes no arguments"},
};

// GoogleTest builds the test names from these, so a new case needs a unique name of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, BoardTextErrorTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quibblo
