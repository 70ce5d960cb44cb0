// Runs "quibblo-board search" against its command-line contract.
#ifdef QUIBBLO_BOARD_TOOL

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunTool.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

namespace fs = std::filesystem;

// Runs the tool's search command on small boards and compares exit status, output and error text
// with literal expectations. WriteBoard pads a board to the full grid and returns its path, Run
// passes the arguments and that path to the tool, and Grid6 builds the grid array expected in the
// output. Every board of a test goes to the same file name, so a second WriteBoard replaces the
// first board, and runs that need the earlier one must come before it.
class QuibbloBoardSearch : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty folder path, WriteBoard
    // would otherwise put in.board into the current directory.
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }

    // A board file of the given layout; rows not given are empty.
    std::string WriteBoard(const std::string& header, const std::vector<std::string>& rows, int columns) {
        // The word grid is appended directly, so a header has to end with its own newline.
        std::string text = header + "grid\n";
        for (std::size_t r = 0; r < 14; ++r) {
            // Given rows are copied as they stand, and columns only shapes the padding. A caller
            // must therefore write each row with the layout's full number of cells; rows past the
            // fourteenth are dropped.
            if (r < rows.size()) {
                text += rows[r] + "\n";
            } else {
                for (int k = 0; k < columns; ++k) {
                    text += k == 0 ? "." : " .";
                }
                text += "\n";
            }
        }
        const fs::path path = folder_.Path() / "in.board";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(path) << text;
        return path.string();
    }

    // Runs the tool; the board file is also fed to standard input.
    testing::ToolRun Run(const std::string& arguments, const std::string& input) {
        return testing::RunTool(QUIBBLO_BOARD_TOOL, arguments, folder_.Path(), input);
    }

    testing::TemporaryFolder folder_;
};

const std::string kEmptyRow6 = ". . . . . .";

// Starts from the same 14 rows as WriteBoard but yields a JSON array. Missing rows become six
// empty cells, so it fits only six-column boards, and a given row must match the tool's spacing
// exactly.
std::string Grid6(const std::vector<std::string>& rows) {
    std::string json = "[";
    for (std::size_t r = 0; r < 14; ++r) {
        json += std::string(r == 0 ? "" : ",") + "\"" + (r < rows.size() ? rows[r] : kEmptyRow6) + "\"";
    }
    return json + "]";
}

TEST_F(QuibbloBoardSearch, ShowModePrintsTheChosenMoveAndTheResolvedBoard) {
    // A floating red settles first; then moving the blue away lets column 2's
    // red complete column 0's reds: a look-ahead move.
    const std::string board = WriteBoard("layout 1\nhistory 4-5\n", {"R G . . . .", "R Y R . . .", "B O . . . ."}, 6);
    // The same position is read once by path and once through "-", which takes it from standard
    // input; only the name in the warning may differ.
    for (const std::string& file : {board, std::string("-")}) {
        const testing::ToolRun run = Run("search " + file, board);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, (file == "-" ? "<stdin>" : file) +
                               ": warning: 1 piece floats below an empty cell (first at row 1, column 2); it is "
                               "moved up first\n");
        // Show mode prints the board before the move: the blue is still at row 2 of column 0,
        // although the move sends it to column 3. The history is likewise unchanged.
        EXPECT_EQ(run.out,
                  "{\"found\":true,\"stage\":\"lookahead\",\"move\":\"0-3\",\"source\":[2,0],"
                  "\"target\":[0,3],\"bonusPause\":0,\"metrics\":{\"cleared\":3,\"height\":3,"
                  "\"spread\":1,\"markedHit\":false,\"bubbles\":0},\"history\":[\"4-5\"],\"grid\":" +
                      Grid6({"R G R . . .", "R Y . . . .", "B O . . . ."}) + "}\n");
    }
}

TEST_F(QuibbloBoardSearch, PlayModePrintsThePredictedBoardAndHistory) {
    // The look-ahead's second move clears minGroup pieces, so the history
    // starts afresh after the first one is played.
    const std::string board = WriteBoard("layout 1\nhistory 4-5\n", {"R G R . . .", "R Y . . . .", "B O . . . ."}, 6);
    const testing::ToolRun run = Run("search --play " + board, board);
    EXPECT_EQ(run.status, 0);
    // The blue now stands at row 0 of column 3, and the 4-5 from the header is gone.
    EXPECT_NE(run.out.find("\"history\":[],\"grid\":" + Grid6({"R G R B . .", "R Y . . . .", ". O . . . ."})),
              std::string::npos)
        << run.out;

    const std::string joining = WriteBoard("layout 1\nhistory 4-5\n", {"B G O P Y B"}, 6);
    const testing::ToolRun single = Run("search --play " + joining, joining);
    // The blue joins the one in column 5, but two pieces do not clear. The move is therefore
    // appended to the history instead of emptying it.
    EXPECT_NE(single.out.find("\"history\":[\"4-5\",\"0-5\"],\"grid\":" + Grid6({". G O P Y B", ". . . . . B"})),
              std::string::npos)
        << single.out;
}

TEST_F(QuibbloBoardSearch, NamesTheStageThatChoseTheMove) {
    struct Case {
        std::string header;
        std::vector<std::string> rows;
        std::string expected;
    };
    // Expected texts that run from bonusPause straight into history also pin that no metrics are
    // printed there. In the pair case the target [1,1] is the cell the s occupies, not the empty
    // one after it. In the look-ahead case the blue leaves column 0 so that the S above it is
    // free. In the crowded case the O ending column 2 could join the O in column 1, yet the
    // crowded stage decides first, with 2-4.
    const Case cases[] = {
        {"layout 1\n",
         {"S B . . . .", ". s . . . ."},
         "\"stage\":\"pair\",\"move\":\"0-1\",\"source\":[0,0],\"target\":[1,1],\"bonusPause\":500,\"history\""},
        {"layout 1\n", {"B G O P Y B"}, "\"stage\":\"single\",\"move\":\"0-5\""},
        {"layout 1\n",
         {"S s . . . .", "B . . . . ."},
         "\"stage\":\"lookahead\",\"move\":\"0-2\",\"source\":[1,0],\"target\":[0,2],\"bonusPause\":0,\"history\""},
        {"layout 1\n", {"B! R . . . ."}, "\"stage\":\"escape\",\"move\":\"1-5\""},
        {"layout 0\n",
         {"G O P . .", "Y . O . .", "G . . . .", "Y . . . .", "G . . . .", "Y . . . .", "G . . . .", "Y . . . .",
          "G . . . .", "Y . . . .", "G . . . .", "Y! . . . ."},
         "\"stage\":\"crowded\",\"move\":\"2-4\""},
    };
    for (const Case& c : cases) {
        // Layout 0 has five columns and layout 1 has six; the padding rows must match.
        const std::string board = WriteBoard(c.header, c.rows, c.header == "layout 0\n" ? 5 : 6);
        const testing::ToolRun run = Run("search " + board, board);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
}

TEST_F(QuibbloBoardSearch, NothingFoundOnAnEmptyBoard) {
    const std::string board = WriteBoard("layout 1\nhistory 1-2\n", {}, 6);
    const testing::ToolRun run = Run("search --play " + board, board);
    EXPECT_EQ(run.status, 0);
    // Comparing the whole output shows that stage, move, source, target and metrics are absent
    // when nothing is found, and that the given history survives even with --play.
    EXPECT_EQ(run.out, "{\"found\":false,\"bonusPause\":0,\"history\":[\"1-2\"],\"grid\":" + Grid6({}) + "}\n");
}

TEST_F(QuibbloBoardSearch, RefusesBadArgumentsAndMalformedBoards) {
    const std::string good = WriteBoard("layout 1\n", {}, 6);
    // In order: no file, a flag without a file, an unknown flag, two files, a repeated flag, an
    // unknown strategy, a strategy flag without its value, and a repeated strategy.
    const std::string arguments[] = {"search",
                                     "search --play",
                                     "search --fast " + good,
                                     "search " + good + " " + good,
                                     "search --play --play " + good,
                                     "search --strategy fastest " + good,
                                     "search " + good + " --strategy",
                                     "search --strategy classic --strategy classic " + good};
    for (const std::string& args : arguments) {
        const testing::ToolRun run = Run(args, good);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err, "") << args;
    }
    const std::string bad = WriteBoard("layout 1\n", {"B B B B B B B"}, 6);
    const testing::ToolRun run = Run("search " + bad, bad);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace quibblo

#endif  // QUIBBLO_BOARD_TOOL
