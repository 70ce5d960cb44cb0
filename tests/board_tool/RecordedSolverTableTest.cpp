// The solver benchmark's table on 40 seeded games must stay as recorded while
// the engine's code is reshaped: the same moves give the same games. The
// two timing columns at the end of each policy's row vary from run to run
// and are left out of the comparison. Record it anew only with a change of
// play that the commit explains, with the timing columns cut off:
//   quibblo-solver-bench --games 40 --seed 1 --policy random --policy first-stage
//       --policy unfiltered --policy classic | sed -E 's/ +[0-9.]+ +[0-9.]+$//'
// (one command line)
// written to data/solver-table-40-games-seed-1.txt. The deep policy is left
// out: its games last thousands of moves, too long for a test under the
// sanitizers.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunTool.h"
#include "support/TemporaryFolder.h"

namespace quibblo::testing {
namespace {

// The table without the timing columns: the last two fields of every row
// after the two header lines.
std::string WithoutTimes(const std::string& table) {
    std::istringstream lines(table);
    std::string result;
    std::string line;
    for (int number = 0; std::getline(lines, line); ++number) {
        if (number >= 2) {
            for (int field = 0; field < 2; ++field) {
                const auto end = line.find_last_not_of(' ');
                const auto start = line.find_last_of(' ', end);
                line.erase(line.find_last_not_of(' ', start) + 1);
            }
        }
        result += line + '\n';
    }
    return result;
}

TEST(RecordedSolverTable, FortySeededGamesPlayAsRecorded) {
    std::ifstream file(QUIBBLO_RECORDED_SOLVER_TABLE);
    std::stringstream recorded;
    recorded << file.rdbuf();
    ASSERT_FALSE(recorded.str().empty());

    TemporaryFolder folder;
    const ToolRun run = RunTool(QUIBBLO_SOLVER_BENCH,
                                "--games 40 --seed 1 --policy random --policy first-stage --policy unfiltered "
                                "--policy classic",
                                folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WithoutTimes(run.out), recorded.str());
}

}  // namespace
}  // namespace quibblo::testing
