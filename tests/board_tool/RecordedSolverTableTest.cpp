// The solver benchmark's table on 40 seeded games must stay as recorded while
// the engine's code is reshaped: the same moves give the same games. Record
// it anew only with a change of play that the commit explains:
//   quibblo-solver-bench --games 40 --seed 1 > data/solver-table-40-games-seed-1.txt

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/RunTool.h"
#include "support/TemporaryFolder.h"

namespace quibblo::testing {
namespace {

TEST(RecordedSolverTable, FortySeededGamesPlayAsRecorded) {
    std::ifstream file(QUIBBLO_RECORDED_SOLVER_TABLE);
    std::stringstream recorded;
    recorded << file.rdbuf();
    ASSERT_FALSE(recorded.str().empty());

    TemporaryFolder folder;
    const ToolRun run = RunTool(QUIBBLO_SOLVER_BENCH, "--games 40 --seed 1", folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, recorded.str());
}

}  // namespace
}  // namespace quibblo::testing
