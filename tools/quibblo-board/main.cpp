// quibblo-board: analyses board text files from the command line.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "BoardInput.h"
#include "Commands.h"

namespace {

using quibblo::board_tool::CommandStreams;

struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>&, CommandStreams&);
};

constexpr Subcommand kSubcommands[] = {
    {"simulate", quibblo::board_tool::RunSimulate},
    {"search", quibblo::board_tool::RunSearch},
    {"read", quibblo::board_tool::RunRead},
};

void PrintUsage(std::ostream& err)
{
    err << "usage: quibblo-board <command> ... (commands:";
    for (const Subcommand& command : kSubcommands) {
        err << ' ' << command.name;
    }
    err << ")\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(std::cerr);
        return quibblo::board_tool::kExitBadInput;
    }
    const std::string_view name = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    CommandStreams streams{std::cin, std::cout, std::cerr};
    for (const Subcommand& command : kSubcommands) {
        if (command.name == name) {
            return command.run(arguments, streams);
        }
    }
    std::cerr << "quibblo-board: unknown command '" << quibblo::board_tool::Printable(std::string(name)) << "'\n";
    PrintUsage(std::cerr);
    return quibblo::board_tool::kExitBadInput;
}
