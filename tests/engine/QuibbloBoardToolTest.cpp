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

class QuibbloBoardToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }

    std::string WriteBoard(const std::string& text)
    {
        const fs::path path = folder_.Path() / "in.board";
        std::ofstream(path) << text;
        return path.string();
    }

    // Runs the tool with the given arguments; the board file is also fed to
    // standard input.
    testing::ToolRun Run(const std::string& arguments, const std::string& input)
    {
        return testing::RunTool(QUIBBLO_BOARD_TOOL, arguments, folder_.Path(), input);
    }

    testing::TemporaryFolder folder_;
};

const std::string kBoard =
    "layout 0\n"
    "history 1-2\n"
    "grid\n"
    ". R B . .\n"   // a floating piece: the board is resolved before the move
    "B R B . .\n"
    "G . B . .\n"
    "B* . . . .\n"
    ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n"
    ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n";

TEST_F(QuibbloBoardToolTest, SimulatePrintsMetricsAndTheSimulatedGridOnOneLine)
{
    // Resolving clears the blue column 2; column 0 settles to B G B*.
    const std::string board = WriteBoard(kBoard);
    for (const std::string& file : {board, std::string("-")}) {
        const testing::ToolRun run = Run("simulate --move 0-2 " + file, board);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out,
                  "{\"ok\":true,\"metrics\":{\"cleared\":1,\"height\":2,\"spread\":1,\"markedHit\":true,"
                  "\"bubbles\":0},\"grid\":[\"B R B* . .\",\"G R . . .\",\". . . . .\",\". . . . .\","
                  "\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\","
                  "\". . . . .\",\". . . . .\",\". . . . .\",\". . . . .\"]}\n");
    }
}

TEST_F(QuibbloBoardToolTest, SimulateFromAnEmptyColumnIsNotOk)
{
    const std::string board = WriteBoard(kBoard);
    const testing::ToolRun run = Run("simulate --move 3-0 " + board, board);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"ok\":false}\n");
}

TEST_F(QuibbloBoardToolTest, BadInputExitsTwoWithOneLineOnStandardError)
{
    const std::string good = WriteBoard(kBoard);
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
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
    }

    const std::string bad = WriteBoard("layout 0\ngrid\n. . Q . .\n");
    const testing::ToolRun run = Run("simulate --move 0-1 -", bad);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "<stdin>: line 3: unknown token 'Q' in grid row 0, column 2\n");
}

}  // namespace
}  // namespace quibblo

#endif
