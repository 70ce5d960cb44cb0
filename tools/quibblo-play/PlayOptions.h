#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quibblo::play_tool {

enum class PlayMode {
    Hint,  // search and print each new hint; no input reaches the game
    Play,  // search and play each move with the mouse
};

// The command line of quibblo-play.
struct PlayOptions {
    PlayMode mode = PlayMode::Hint;
    // How long to run; nothing: until Ctrl+C or SIGTERM.
    std::optional<std::uint32_t> seconds;
    // The length of one cycle (search, pause, wait) in milliseconds.
    std::uint32_t cyclePeriodMs = 800;
    bool help = false;
};

inline constexpr std::uint32_t kShortestCyclePeriodMs = 200;
inline constexpr std::uint32_t kLongestCyclePeriodMs = 60'000;
// A day: long enough for any session, short enough for the tick arithmetic.
inline constexpr std::uint32_t kLongestRunSeconds = 86'400;

// Parses the arguments (without the program name). Exactly one of --hint and
// --play is required unless --help is given. On a bad argument returns
// nothing and says why in problem.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string& problem);

inline constexpr const char* kPlayUsage =
    "usage: quibblo-play (--hint | --play) [--seconds N] [--speed MS]\n"
    "  --hint         show mode: print each new hint, never touch the mouse\n"
    "  --play         play each move found with the mouse\n"
    "  --seconds N    stop after N seconds (1 to 86400; default: run until Ctrl+C)\n"
    "  --speed MS     length of one cycle in milliseconds (200 to 60000, default 800)\n";

}  // namespace quibblo::play_tool
