// Every file tool explains itself with --help, and refuses options it does
// not know instead of taking them for file or folder names.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunTool.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

namespace fs = std::filesystem;

// The status picks the stream to be checked: with 0 the expected text must open standard output,
// with anything else it must occur somewhere in standard error. The arguments are shell words, so
// "one two" reaches the tool as two arguments and "" as none.
struct CommandLineCase {
    const char* tool;
    std::string arguments;
    int status;
    // The start of standard output for status 0, a part of standard error otherwise.
    std::string expected;
};

// Runs each tool in an empty folder of its own, so that anything it creates
// there by mistake shows.
class ToolCommandLineTest : public ::testing::Test {
protected:
    // TemporaryFolder leaves its path empty when it could not create a folder, so that is checked
    // before anything relies on it. The old working directory is read before the change, or there
    // would be nothing to go back to.
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        previous_ = fs::current_path();
        fs::current_path(folder_.Path());
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time folder_ removes it.
    void TearDown() override { fs::current_path(previous_); }

    // The captured streams land in the working folder itself, and each run overwrites those of the
    // run before. No input file is passed, so the tool inherits the test's own standard input.
    testing::ToolRun Run(const char* tool, const std::string& arguments) {
        return testing::RunTool(tool, arguments, folder_.Path());
    }

    // What the folder holds besides the captured output files.
    std::vector<std::string> Created() const {
        // Only the top level is listed: a folder counts as one name, whatever it holds. The shell
        // creates "out" and "err" for the redirections, so they say nothing about the tool.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "out" && name != "err") {
                names.push_back(name);
            }
        }
        return names;
    }

    // One folder serves all the runs of a test and is not emptied between them.
    testing::TemporaryFolder folder_;
    fs::path previous_;
};

// A usage error must exit with 2, leave standard output empty and create no file; a request for
// help must exit with 0 and leave standard error empty.
TEST_F(ToolCommandLineTest, HelpPrintsUsageAndUnknownOptionsAreErrors) {
    // Besides unknown options, the rows cover values that must be refused (--threads 0 and 65,
    // --max-moves 0 and 1000001) and options given twice. "--games 3 --help" must succeed although
    // no seed is given, so help goes before the check for missing options.
    const std::vector<CommandLineCase> cases{
        {QUIBBLO_BOARD_TOOL, "--help", 0, "usage: quibblo-board <command> ...\n"},
        {QUIBBLO_BOARD_TOOL, "-h", 0, "usage: quibblo-board <command> ...\n"},
        {QUIBBLO_BOARD_TOOL, "simulate --help", 0, "usage: quibblo-board simulate --move K-L FILE\n"},
        {QUIBBLO_BOARD_TOOL, "search --help", 0,
         "usage: quibblo-board search [--play] [--strategy unfiltered|classic|deep] FILE\n"},
        {QUIBBLO_BOARD_TOOL, "read --help", 0, "usage: quibblo-board read [--board] SCREENSHOT.png\n"},
        {QUIBBLO_BOARD_TOOL, "--verbose", 2, "unknown command '--verbose'"},
        {QUIBBLO_BOARD_TOOL, "search --fast -", 2, "usage: quibblo-board search"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--help", 0,
         "usage: quibblo-solver-bench --games N --seed S [--threads T] [--max-moves M] [--policy P]... [--json]\n"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --policy best", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --threads 0", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --threads 65", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --json --json", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --max-moves 0", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --max-moves 1000001", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --max-moves 9 --max-moves 9", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --seed 1 --moves --moves", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --help", 0, "usage: quibblo-solver-bench"},
        {QUIBBLO_SOLVER_BENCH_TOOL, "--games 3 --fast 1", 2, "usage: quibblo-solver-bench"},
        {QUIBBLO_ART_TOOL, "--help", 0, "usage: quibblo-art RESOURCES-FOLDER\n"},
        {QUIBBLO_ART_TOOL, "-h", 0, "usage: quibblo-art RESOURCES-FOLDER\n"},
        {QUIBBLO_ART_TOOL, "--screens shots --help", 0, "usage: quibblo-art"},
        {QUIBBLO_ART_TOOL, "--screen shots", 2, "quibblo-art: unknown option \"--screen\"\nusage: quibblo-art"},
        {QUIBBLO_ART_TOOL, "-x", 2, "unknown option \"-x\""},
        {QUIBBLO_ART_TOOL, "", 2, "a folder is needed"},
        {QUIBBLO_ART_TOOL, "--screens", 2, "a folder is needed"},
        {QUIBBLO_ART_TOOL, "one two", 2, "only one folder can be given"},
        {QUIBBLO_ART_TOOL, "--screens a --screens b", 2, "--screens is given twice"},
    };
    for (const CommandLineCase& c : cases) {
        const std::string what = fs::path(c.tool).filename().string() + " " + c.arguments;
        const testing::ToolRun run = Run(c.tool, c.arguments);
        // A tool that did not exit normally has status -1, which matches neither 0 nor 2. The
        // checks in this loop are EXPECTs, so one failing row does not hide the rows after it.
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
        if (c.status == 0) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: 0 when the output begins with the expected text, npos otherwise.
            EXPECT_EQ(run.out.rfind(c.expected, 0), 0U) << what << "\n" << run.out;
            EXPECT_EQ(run.err, "") << what;
        } else {
            EXPECT_EQ(run.out, "") << what;
            EXPECT_NE(run.err.find(c.expected), std::string::npos) << what << "\n" << run.err;
        }
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list. A file left behind by one row also fails the later rows; the first
        // failure names the tool that made it.
        EXPECT_TRUE(Created().empty()) << what << " created " << Created().front();
    }
}

// Ten games from seed 9 take in exactly the seeds 9 to 18.
TEST_F(ToolCommandLineTest, ClassicPlaysNoCircleInSeededGamesThatOnceCircled) {
    // Seeds 9 to 18 circled: a landing group of bubbles or pair pieces was
    // taken for a clear and the boards seen were forgotten; a new row that
    // cleared with others left a board seen before, and every other board
    // was then barred; a refused clearing move forgot the boards seen.
    const testing::ToolRun run =
        Run(QUIBBLO_SOLVER_BENCH_TOOL, "--games 10 --seed 9 --threads 1 --policy classic --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"policy\":\"classic\""), std::string::npos) << run.out;
    // The comma closes the number, so the value must be printed as exactly 0.00 and not merely
    // begin that way.
    EXPECT_NE(run.out.find("\"circles\":0.00,"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"policy\":\"random\""), std::string::npos) << "only the policy asked for";
}

// Plays seeds 3 and 4 twice, with and without a limit on the moves, so the limit alone accounts
// for the different losses.
TEST_F(ToolCommandLineTest, SolverBenchCutsGamesOffListsTheirMovesAndReportsEachLostGame) {
    // Random moves lose every game within a few hundred moves; cut off at
    // 20, none is lost.
    const testing::ToolRun cut =
        Run(QUIBBLO_SOLVER_BENCH_TOOL, "--games 2 --seed 3 --threads 1 --policy random --max-moves 20 --moves --json");
    ASSERT_EQ(cut.status, 0) << cut.err;
    std::istringstream lines(cut.out);
    std::string line;
    // Each game has its line, in seed order: "moves random 3" and then its moves, so a full line
    // has 3 + 20 = 23 words.
    for (const char* seed : {"3", "4"}) {
        // Stops the test when a line is missing, as the checks below would otherwise judge no
        // valid line.
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream words(line);
        std::string word;
        std::vector<std::string> moves;
        words >> word;
        EXPECT_EQ(word, "moves");
        words >> word;
        EXPECT_EQ(word, "random");
        words >> word;
        EXPECT_EQ(word, seed);
        while (words >> word) {
            moves.push_back(word);
        }
        EXPECT_EQ(moves.size(), 20U) << line;
    }
    // The JSON result follows the two lines of moves, so it is the third line read.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NE(line.find("\"lost\":0.0,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"lostGames\":[]"), std::string::npos) << line;

    const testing::ToolRun lost =
        Run(QUIBBLO_SOLVER_BENCH_TOOL, "--games 2 --seed 3 --threads 1 --policy random --json");
    ASSERT_EQ(lost.status, 0) << lost.err;
    // The figure is a percentage: both of the 2 games lost gives 100.0, where the run cut off gave
    // 0.0.
    EXPECT_NE(lost.out.find("\"lost\":100.0,"), std::string::npos) << lost.out;
    // The first two texts ask for an entry for each seed; the last two need to occur only once in
    // the whole output.
    for (const char* field :
         {"{\"seed\":3,\"moves\":", "{\"seed\":4,\"moves\":", "\"nearLossSince\":", "\"savingMoves\":"}) {
        EXPECT_NE(lost.out.find(field), std::string::npos) << field << " in " << lost.out;
    }
}

// A leading dash normally marks an option, as the refused "-x" above shows; after "--" the same
// kind of word must be taken as the folder.
TEST_F(ToolCommandLineTest, ArtFolderStartingWithADashFollowsTheEndOfOptions) {
    const testing::ToolRun run = Run(QUIBBLO_ART_TOOL, "--screens -- -shots");
    EXPECT_EQ(run.status, 0) << run.err;
    // The tool gets a relative name, which resolves inside the temporary folder because SetUp made
    // that the working directory.
    EXPECT_TRUE(fs::exists(folder_.Path() / "-shots" / "splash.png"));
}

}  // namespace
}  // namespace quibblo
