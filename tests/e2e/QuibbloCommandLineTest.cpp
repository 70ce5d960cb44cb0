// quibblo's command line: what it prints and how it ends for help, version,
// bad options and a missing display.

#include <gtest/gtest.h>

#include <chrono>

#include "e2e/OutputProcess.h"

namespace quibblo::testing {
namespace {

struct RunCase {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int status;
    std::string firstLine;
    std::size_t lines;  // 0: any number
};

TEST(QuibbloCommandLineTest, ExitStatusAndMessage) {
    const std::vector<RunCase> cases{
        {{"--help"}, {}, 0, "usage: quibblo [--start] [--settings FILE]", 0},
        {{"--version"}, {}, 0, "quibblo 2.", 1},
        {{"--bogus"}, {}, 2, "quibblo: unknown option: --bogus", 0},
        {{"--settings"}, {}, 2, "quibblo: --settings needs a file name", 0},
        // Without a display: one line, and nothing from the toolkit.
        {{"--start"}, {"DISPLAY", "WAYLAND_DISPLAY"}, 1, "quibblo: a display is needed", 1},
        {{}, {"DISPLAY=:199", "WAYLAND_DISPLAY"}, 1, "quibblo: a display is needed", 1},
    };
    for (const RunCase& run : cases) {
        std::vector<std::string> argv{QUIBBLO_PATH};
        argv.insert(argv.end(), run.args.begin(), run.args.end());
        auto program = OutputProcess::Start(argv, run.environment);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->WaitForExit(std::chrono::seconds(10)), run.status) << program->Transcript();
        ASSERT_TRUE(program->WaitForLines("", 1, std::chrono::seconds(5)));
        EXPECT_EQ(program->Lines().front().rfind(run.firstLine, 0), 0u) << program->Transcript();
        if (run.lines != 0) {
            EXPECT_EQ(program->Lines().size(), run.lines) << program->Transcript();
        }
    }
}

}  // namespace
}  // namespace quibblo::testing
