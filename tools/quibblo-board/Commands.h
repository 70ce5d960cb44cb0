#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quibblo::board_tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;  // bad arguments or a malformed board

// The streams a subcommand reads and writes.
struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The one-line usage of each subcommand, printed with its errors and its help.
inline constexpr const char* kSimulateUsage = "usage: quibblo-board simulate --move K-L FILE";
inline constexpr const char* kSearchUsage =
    "usage: quibblo-board search [--play] [--strategy unfiltered|classic|deep] FILE";
inline constexpr const char* kReadUsage = "usage: quibblo-board read [--board] SCREENSHOT.png";

// Each subcommand gets the arguments after its name and returns the exit status.
int RunSimulate(const std::vector<std::string>& arguments, CommandStreams& streams);
int RunSearch(const std::vector<std::string>& arguments, CommandStreams& streams);
int RunRead(const std::vector<std::string>& arguments, CommandStreams& streams);

}  // namespace quibblo::board_tool
