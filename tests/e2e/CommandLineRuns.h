#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/OutputProcess.h"

namespace quibblo::testing {

// One run of a program from its command line and how it must end.
struct CommandLineRun {
    std::vector<std::string> args;
    std::vector<std::string> environment;  // as OutputProcess::Start takes it
    int status;
    std::string firstLine;  // what the first line of output starts with
    std::size_t lines = 0;  // how many lines it prints; 0: any number
};

// Runs the program once per case and checks its exit status, the start of
// its first line and, where given, how many lines it printed.
inline void ExpectRunsEndAsListed(const std::string& program, const std::vector<CommandLineRun>& runs) {
    for (const CommandLineRun& run : runs) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), run.args.begin(), run.args.end());
        auto process = OutputProcess::Start(argv, run.environment);
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(process->WaitForExit(std::chrono::seconds(10)), run.status) << process->Transcript();
        ASSERT_TRUE(process->WaitForLines("", 1, std::chrono::seconds(5)));
        EXPECT_EQ(process->Lines().front().rfind(run.firstLine, 0), 0u) << process->Transcript();
        if (run.lines != 0) {
            EXPECT_EQ(process->Lines().size(), run.lines) << process->Transcript();
        }
    }
}

}  // namespace quibblo::testing
