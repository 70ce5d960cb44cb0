// quibblo-board: analyses board text files from the command line.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "BoardInput.h"
#include "Commands.h"

namespace {

using quibblo::board_tool::CommandStreams;

// One row per command; dispatch, the short usage line and both forms of help read the same rows.
struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>&, CommandStreams&);
    std::string_view usage;
    std::string_view description;
};

// The order here is the order in which the usage line and the help list the commands. A usage text
// has no newline at its end, since the printing code adds one, while a description brings its own.
constexpr Subcommand kSubcommands[] = {
    {"simulate", quibblo::board_tool::RunSimulate, quibblo::board_tool::kSimulateUsage,
     "Simulates one move from column K to column L on the board and prints, as JSON on one line,\n"
     "its measurements and the board after it, or {\"ok\":false,\"reason\":...} when the game\n"
     "would refuse the move.\n"},
    {"search", quibblo::board_tool::RunSearch, quibblo::board_tool::kSearchUsage,
     "Runs the move search on the board and prints, as JSON on one line, the move it chooses, the\n"
     "stage that chose it and the board; with --play, the board it predicts after the move.\n"
     "--strategy classic (the default) leaves out moves the game cannot take: an escape move whose\n"
     "piece is pinned or whose group does not fit where it would land, and offers a move after which\n"
     "the game has no move only when no other is left; unfiltered keeps the refused moves;\n"
     "deep looks three moves ahead and weighs the moves by the points the game awards.\n"},
    {"read", quibblo::board_tool::RunRead, quibblo::board_tool::kReadUsage,
     "Reads a picture of the game window: prints the screen, the status, the board in the board text\n"
     "format and the move the search would show. With --board, prints only the board text, for\n"
     "example for  quibblo-board read --board shot.png | quibblo-board search -\n"},
};

constexpr std::string_view kBoardFileHelp =
    "FILE is a board text file, or - for standard input. A board file that starts with a UTF-8\n"
    "byte-order mark is read as well. Floating pieces are moved up first, with a warning.\n"
    "Exit status: 0 done, 1 no game (with --board: no board) in the picture, 2 bad arguments or a\n"
    "malformed board.\n";

// With the three rows above this prints "usage: quibblo-board <command> ... (commands: simulate
// search read; --help for more)".
void PrintUsage(std::ostream& err) {
    err << "usage: quibblo-board <command> ... (commands:";
    for (const Subcommand& command : kSubcommands) {
        err << ' ' << command.name;
    }
    err << "; --help for more)\n";
}

void PrintHelp(std::ostream& out) {
    out << "usage: quibblo-board <command> ...\n"
           "Analyses boards of the column-stacking game from the command line.\n";
    for (const Subcommand& command : kSubcommands) {
        out << '\n' << command.usage << '\n' << command.description;
    }
    out << '\n' << kBoardFileHelp;
}

// Looks at every argument whatever its place, so "simulate --move --help" asks for help too and
// does not take --help as the move.
bool AsksForHelp(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps argv[1] and the argv + 2 below within the array.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return quibblo::board_tool::kExitBadInput;
    }
    const std::string_view name = argv[1];
    // The bare word help counts only in place of a command; after a command name it is an ordinary
    // argument.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(std::cout);
        return quibblo::board_tool::kExitOk;
    }
    // Starts after the program name and the command name, and is empty when nothing follows the
    // command.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    CommandStreams streams{std::cin, std::cout, std::cerr};
    for (const Subcommand& command : kSubcommands) {
        if (command.name == name) {
            // Tested before the command runs, so help is given even when the other arguments are
            // wrong, and it goes to standard output with kExitOk.
            if (AsksForHelp(arguments)) {
                std::cout << command.usage << '\n' << command.description << kBoardFileHelp;
                return quibblo::board_tool::kExitOk;
            }
            // The command's own return value becomes the exit status of the program.
            return command.run(arguments, streams);
        }
    }
    // Reached only when no row matched the whole name; an abbreviation such as "sim" ends here.
    // The message and the usage line go to standard error, leaving standard output empty for a
    // program reading from a pipe.
    std::cerr << "quibblo-board: unknown command '" << quibblo::board_tool::Printable(std::string(name)) << "'\n";
    PrintUsage(std::cerr);
    return quibblo::board_tool::kExitBadInput;
}
