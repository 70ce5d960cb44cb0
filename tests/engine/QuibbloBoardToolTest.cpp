// Runs the built quibblo-board program against its command-line contract.
#ifdef QUIBBLO_BOARD_TOOL

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunTool.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

namespace fs = std::filesystem;

// Checks the tool's output, warnings and exit codes, mostly for the simulate command, on boards
// written out as text. WriteBoard stores the text unchanged, and Run passes the path it returns
// both to the tool and to RunTool as the source of standard input. The file name is fixed, so each
// new board in a test replaces the one before.
class QuibbloBoardToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }

    // Unlike a builder that pads rows, this writes exactly what it is given, so a test can store
    // an incomplete grid or leading bytes.
    std::string WriteBoard(const std::string& text) {
        const fs::path path = folder_.Path() / "in.board";
        std::ofstream(path) << text;
        return path.string();
    }

    // Runs the tool with the given arguments; the board file is also fed to
    // standard input.
    testing::ToolRun Run(const std::string& arguments, const std::string& input) {
        return testing::RunTool(QUIBBLO_BOARD_TOOL, arguments, folder_.Path(), input);
    }

    testing::TemporaryFolder folder_;
};

// Four rows with pieces and ten empty ones make the 14 rows of a grid. Column 0 starts with an
// empty cell, which leaves its three pieces floating.
const std::string kBoard =
    "layout 0\n"
    "history 1-2\n"
    "grid\n"
    ". R B . .\n"  // a floating piece: the board is resolved before the move
    "B R B . .\n"
    "G . B . .\n"
    "B* . . . .\n"
    ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n"
    ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n";

TEST_F(QuibbloBoardToolTest, SimulatePrintsMetricsAndTheSimulatedGridOnOneLine) {
    // Resolving clears the blue column 2; column 0 settles to B G B*.
    const std::string board = WriteBoard(kBoard);
    for (const std::string& file : {board, std::string("-")}) {
        const testing::ToolRun run = Run("simulate --move 0-2 " + file, board);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, (file == "-" ? "<stdin>" : file) +
                               ": warning: 3 pieces float below an empty cell (first at row 1, column 0); they "
                               "are moved up first\n");
        // The marked blue ends column 0 after settling and lands at row 0 of the emptied column 2.
        // It stands alone there, so cleared is 1 although the move removes nothing: the three
        // blues cleared while resolving are not counted. Height 2 comes from columns 0 and 1.
        EXPECT_EQ(run.out,
                  "{\"ok\":true,\"metrics\":{\"cleared\":1,\"height\":2,\"spread\":1,\"markedHit\":true,"
                  "\"bubbles\":0},\"grid\":[\"B R B* . .\",\"G R . . .\",\". . . . .\",\". . . . .\","
                  "\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\","
                  "\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\"]}\n");
    }
}

TEST_F(QuibbloBoardToolTest, MovesThatCannotBeSimulatedAreNotOkWithTheReason) {
    // Layout 4 (groups of 5 clear), no group that clears. Column 0: twelve
    // pieces and a pinned blue at its free end; column 1: full; column 2:
    // one piece; column 3: four greens; column 4: eleven pieces; the rest
    // empty.
    std::string text = "layout 4\ngrid\n";
    // Neighbouring columns use different colours in each row, and the long columns alternate down
    // the rows, so the four greens are the largest group. A group of five would clear while the
    // board is resolved and spoil the column heights the cases rely on.
    for (int r = 0; r < 14; ++r) {
        const std::string alternate = r % 2 == 0 ? "R" : "G";
        // Column 0 takes 12 alternating pieces, the pinned blue at row 12 and an empty row 13.
        // Column 1 has a piece in all 14 rows.
        text += (r < 12    ? alternate
                 : r == 12 ? "B!"
                           : ".") +
                std::string(r % 2 == 0 ? " Y " : " O ") + (r == 0 ? "P " : ". ") + (r < 4 ? "G " : ". ") +
                (r < 11 ? (r % 2 == 0 ? "R" : "O") : ".") + " . . .\n";
    }
    const std::string board = WriteBoard(text);
    // Column 4 holds 11 of 14 pieces, so three rows are free for the four greens.
    const struct {
        const char* move;
        const char* reason;
    } cases[] = {
        {"5-0", "column 5 is empty"},
        {"2-1", "column 1 is full"},
        {"3-4", "the 4 pieces that move together do not fit in column 4"},
    };
    for (const auto& c : cases) {
        const testing::ToolRun run = Run(std::string("simulate --move ") + c.move + " " + board, board);
        // A move that cannot be made is an answer, not an error: the status stays 0 and the reason
        // goes to standard output.
        EXPECT_EQ(run.status, 0) << c.move;
        EXPECT_EQ(run.out, std::string("{\"ok\":false,\"reason\":\"") + c.reason + "\"}\n") << c.move;
    }
    // The rules simulate a move within one column and a pinned piece's move
    // alike; whether the game takes them is the search's concern.
    for (const char* move : {"2-2", "0-5"}) {
        const testing::ToolRun run = Run(std::string("simulate --move ") + move + " " + board, board);
        // Looking for the text at position 0 only makes this a prefix check, so the metrics and
        // grid that follow are left open.
        EXPECT_EQ(run.out.rfind("{\"ok\":true,", 0), 0u) << move << ": " << run.out;
    }
}

TEST_F(QuibbloBoardToolTest, ABoardFileStartingWithAByteOrderMarkIsRead) {
    const std::string plain = WriteBoard(kBoard);
    // Has to run before the next WriteBoard, which overwrites the file that plain names.
    const testing::ToolRun expected = Run("simulate --move 0-2 " + plain, plain);
    // The three bytes are the UTF-8 byte order mark, placed directly before the word layout.
    const std::string marked = WriteBoard("\xEF\xBB\xBF" + kBoard);
    for (const std::string& file : {marked, std::string("-")}) {
        const testing::ToolRun run = Run("simulate --move 0-2 " + file, marked);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);
    }
}

TEST_F(QuibbloBoardToolTest, OnlyABoardWithFloatingPiecesGetsAWarning) {
    const std::string settled = WriteBoard(
        "layout 0\ngrid\nB R . . .\nG . . . .\n"
        ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n"
        ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n");
    EXPECT_EQ(Run("search " + settled, settled).err, "");
    // Three pieces float: G and R in row 2, and Y in the last row of column 2. G is named because
    // it comes first in row 2, and Y shows that the count reaches the final row.
    const std::string floating = WriteBoard(
        "layout 0\ngrid\nB . . . .\n. . . . .\nG . R . .\n"
        ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n"
        ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . Y . .\n");
    const testing::ToolRun run = Run("search -", floating);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "<stdin>: warning: 3 pieces float below an empty cell (first at row 2, column 0); they are moved up "
              "first\n");
}

TEST_F(QuibbloBoardToolTest, BadInputExitsTwoWithOneLineOnStandardError) {
    const std::string good = WriteBoard(kBoard);
    // The first move names column 5 of a five-column board, whose columns run from 0 to 4. The
    // last case shows that a command merely beginning with "search" is not taken for search.
    const struct {
        std::string arguments;
        std::string expectedInError;
    } cases[] = {
        {"simulate --move 0-5 " + good, "0 to 4"},
        {"simulate --move 0-x " + good, "K-L"},
        {"simulate " + good, "usage"},
        {"simulate --move 0-1 /nonexistent/board", "cannot open"},
        {"search-everything " + good, "unknown command"},
    };
    for (const auto& c : cases) {
        const testing::ToolRun run = Run(c.arguments, good);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // Standard output must stay empty on failure, so a caller reading it never gets a partial
        // result.
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
    }

    // The grid has one row instead of 14, yet the unknown token is what gets reported.
    const std::string bad = WriteBoard("layout 0\ngrid\n. . Q . .\n");
    const testing::ToolRun run = Run("simulate --move 0-1 -", bad);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The file line is counted from 1, while grid row and column are counted from 0.
    EXPECT_EQ(run.err, "<stdin>: line 3: unknown token 'Q' in grid row 0, column 2\n");
}

}  // namespace
}  // namespace quibblo

#endif
