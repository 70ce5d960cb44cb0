#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace quibblo::play_tool {

// Whole lines to one stream, each flushed as it is written, from any thread:
// the worker's moves and the supervising thread's statuses never interleave
// within a line.
class ConsoleOutput {
public:
    explicit ConsoleOutput(std::FILE* out) : out_(out) {}

    void PrintLine(const std::string& line) {
        std::lock_guard lock(mutex_);
        std::fprintf(out_, "%s\n", line.c_str());
        std::fflush(out_);
    }

private:
    std::mutex mutex_;
    std::FILE* const out_;
};

}  // namespace quibblo::play_tool
