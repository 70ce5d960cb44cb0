// Runs the built quibblo-board program's read command on pictures of the
// demo game saved as PNG files.
#ifdef QUIBBLO_BOARD_TOOL

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameOnDesktop.h"
#include "engine/Board.h"
#include "engine/BoardText.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"
#include "sim/bridge/ToPieceKind.h"
#include "support/RunTool.h"
#include "support/TemporaryFolder.h"
#include "tools/quibblo-art/PngFile.h"

namespace quibblo {
namespace {

namespace fs = std::filesystem;

// Each test has its own temporary folder, which holds the pictures and is handed to RunTool with
// the command.
class ReadCommandTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty path the pictures would
    // be written relative to the current directory.
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }

    // Returns the path for the command line. EXPECT is used because the ASSERT macros work only in
    // functions that return void.
    std::string SaveScene(const sim::Scene& scene, const std::string& name) {
        const std::string path = (folder_.Path() / (name + ".png")).string();
        EXPECT_TRUE(art::WritePng(path, sim::Render(scene.GetGame())));
        return path;
    }

    // The single quotes keep a path with spaces together as one argument; the path itself must not
    // contain one.
    testing::ToolRun Run(const std::string& path) {
        return testing::RunTool(QUIBBLO_BOARD_TOOL, "read '" + path + "'", folder_.Path());
    }

    // Passes the arguments on unchanged, for options and pipes; the caller does the quoting.
    testing::ToolRun RunArguments(const std::string& arguments) {
        return testing::RunTool(QUIBBLO_BOARD_TOOL, arguments, folder_.Path());
    }

    testing::TemporaryFolder folder_;
};

TEST_F(ReadCommandTest, BoardPictureGivesTheBoardTextAndTheMove) {
    const auto scene = sim::LayoutScene(1);
    const testing::ToolRun run = Run(SaveScene(*scene, "layout-1"));
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with position 0 can match only at the very start, so this tests for a prefix: 0 if it
    // is there, npos if not.
    EXPECT_EQ(run.out.rfind("screen board\nstatus Monitoring game\nlayout 1\n", 0), 0U) << run.out;
    EXPECT_NE(run.out.find("\n{\"found\":"), std::string::npos) << run.out;

    // The board text reads back into the board the game shows.
    const std::string text = run.out.substr(run.out.find("layout"), run.out.find("\n{") - run.out.find("layout"));
    // The text runs from the word "layout" up to the line that opens the JSON result, which the
    // board parser is not given. LoadBoardText returns a value only on failure, so an empty
    // optional means the board was loaded.
    auto board = std::make_unique<Board>();
    ASSERT_FALSE(LoadBoardText(text, *board).has_value()) << text;
    const sim::Well& well = scene->GetGame().ShownWell();
    for (int r = 0; r < Board::rows; ++r) {
        for (int k = 0; k < well.Columns(); ++k) {
            EXPECT_EQ(board->liveGrid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)].kind,
                      ToPieceKind(well.At(r, k).kind))
                << r << "," << k;
        }
    }
}

TEST_F(ReadCommandTest, OtherScreensAreNamedWithTheirStatus) {
    struct Case {
        sim::Screen screen;
        const char* output;
    };
    // The texts are compared as prefixes, so output after the status line is left open.
    const Case cases[] = {
        {sim::Screen::Splash, "screen splash\nstatus Showing Splash\n"},
        {sim::Screen::ScoreDark, "screen score\nstatus Showing Score\n"},
        {sim::Screen::LooseRound, "screen click-mode-board\nstatus Monitoring game\n"},
    };
    for (const Case& c : cases) {
        const auto scene = sim::ScreenScene(c.screen);
        const testing::ToolRun run = Run(SaveScene(*scene, sim::ScreenName(c.screen)));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind(c.output, 0), 0U) << run.out;
    }
}

TEST_F(ReadCommandTest, PicturesWithoutTheGameAndBadFilesAreRefusedClearly) {
    const std::string blank = (folder_.Path() / "blank.png").string();
    // A valid picture without a game. It ends with status 1 and still names the screen as "none",
    // whereas a file that cannot be read ends with status 2 and prints nothing to standard output.
    ASSERT_TRUE(art::WritePng(blank, sim::Image(640, 480, sim::MakeRgb(200, 200, 200))));
    const testing::ToolRun noGame = Run(blank);
    EXPECT_EQ(noGame.status, 1);
    EXPECT_EQ(noGame.out.rfind("screen none\n", 0), 0U);
    EXPECT_NE(noGame.err.find("no game found"), std::string::npos);

    const std::string notPng = (folder_.Path() / "not.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool opens the file.
    std::ofstream(notPng) << "plain text";
    for (const std::string& path : {notPng, (folder_.Path() / "missing.png").string()}) {
        const testing::ToolRun run = Run(path);
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_TRUE(run.out.empty()) << path;
        EXPECT_NE(run.err.find("quibblo-board:"), std::string::npos) << path;
    }
}

// Screenshots of 5K monitors and of two monitors side by side are wider
// than 4096 pixels; a picture past the limit is refused with the limit named.
TEST_F(ReadCommandTest, WideScreenshotsAreReadAndTheSizeLimitIsNamed) {
    const auto scene = sim::LayoutScene(1);
    // 5120 pixels is beyond 4096, and the game fills only the left part of the picture.
    sim::Image wide(5120, 700, sim::MakeRgb(200, 200, 200));
    wide.Paste(sim::Render(scene->GetGame()), 0, 0);
    const std::string widePath = (folder_.Path() / "wide.png").string();
    ASSERT_TRUE(art::WritePng(widePath, wide));
    const testing::ToolRun read = Run(widePath);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out.rfind("screen board\n", 0), 0U) << read.out;

    const std::string tooWide = (folder_.Path() / "too-wide.png").string();
    // One pixel past the limit of 16384; a height of 2 keeps the picture small.
    ASSERT_TRUE(art::WritePng(tooWide, sim::Image(16385, 2, sim::MakeRgb(200, 200, 200))));
    const testing::ToolRun refused = Run(tooWide);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("16385 x 2 pixels; at most 16384 pixels a side"), std::string::npos) << refused.err;
}

TEST_F(ReadCommandTest, BoardOptionPrintsOnlyTheBoardTextForTheSearchCommand) {
    const auto scene = sim::LayoutScene(1);
    const std::string picture = SaveScene(*scene, "layout-1");
    const testing::ToolRun full = Run(picture);
    const std::size_t boardStart = full.out.find("layout");
    // The + 1 keeps the newline that ends the board text, because the output of --board is
    // compared byte for byte below.
    const std::string boardText = full.out.substr(boardStart, full.out.find("\n{") + 1 - boardStart);

    const testing::ToolRun boardOnly = RunArguments("read --board '" + picture + "'");
    EXPECT_EQ(boardOnly.status, 0) << boardOnly.err;
    EXPECT_EQ(boardOnly.out, boardText);
    EXPECT_EQ(boardOnly.err, "");

    // The dash makes search take the board from standard input. The tool's path is a string
    // literal from the build, joined here to its neighbours, and a pipeline's status is that of
    // its last command, the search.
    const testing::ToolRun piped = RunArguments("read --board '" + picture + "' | '" QUIBBLO_BOARD_TOOL "' search -");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The search on the piped text must give exactly the result that the full read printed after
    // its board, so the text loses nothing the search needs.
    EXPECT_EQ(piped.out, full.out.substr(full.out.find("{\"found\":"))) << piped.err;

    struct Refusal {
        sim::Screen screen;
        const char* reason;
    };
    // A refusal leaves standard output empty and puts the reason on standard error, so a search
    // behind the pipe is not fed half a board.
    for (const Refusal& c : {Refusal{sim::Screen::Splash, "shows no readable board (screen splash"},
                             Refusal{sim::Screen::LooseRound, "loose-piece round"}}) {
        const std::string shot = SaveScene(*sim::ScreenScene(c.screen), sim::ScreenName(c.screen));
        const testing::ToolRun run = RunArguments("read --board '" + shot + "'");
        EXPECT_EQ(run.status, 1) << sim::ScreenName(c.screen);
        EXPECT_EQ(run.out, "") << sim::ScreenName(c.screen);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace quibblo

#endif
