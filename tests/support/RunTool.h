#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quibblo::testing {

// What a run of a built program left behind: its exit status (-1 when it did
// not exit normally) and everything it wrote to each stream.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program at `program` with `arguments` (shell words, quoted by the
// caller) through the shell, standard input from `inputFile` when one is
// given, and collects both output streams through files in `folder`.
inline ToolRun RunTool(const std::string& program, const std::string& arguments, const std::filesystem::path& folder,
                       const std::string& inputFile = {}) {
    const std::filesystem::path out = folder / "out";
    const std::filesystem::path err = folder / "err";
    std::string command = "'" + program + "' " + arguments;
    if (!inputFile.empty()) {
        command += " <'" + inputFile + "'";
    }
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    return ToolRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
}

}  // namespace quibblo::testing
