#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/SearchStrategy.h"
#include "platform/DesktopBackend.h"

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
    // The play-time limit of automatic play in minutes; nothing: none.
    std::optional<std::uint32_t> minutes;
    // Whether a game that ends is followed by another; without, automatic
    // play stops at the score screen.
    bool playAgain = true;
    // The length of one cycle (search, pause, wait) in milliseconds.
    std::uint32_t cyclePeriodMs = 800;
    // How the move search chooses.
    SearchStrategy strategy = kDefaultStrategy;
    // The desktop backend, before the settings' choice; nothing: theirs.
    std::optional<platform::DesktopBackend> backend;
    // A settings file to use instead of the installation's.
    std::optional<std::filesystem::path> settings;
    bool help = false;
};

inline constexpr std::uint32_t kShortestCyclePeriodMs = 200;
inline constexpr std::uint32_t kLongestCyclePeriodMs = 60'000;
// A day: long enough for any session, short enough for the tick arithmetic.
inline constexpr std::uint32_t kLongestRunSeconds = 86'400;
inline constexpr std::uint32_t kLongestPlayMinutes = kLongestRunSeconds / 60;

// Parses the arguments (without the program name). Exactly one of --hint and
// --play is required unless --help is given. On a bad argument returns
// nothing and says why in problem.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string& problem);

inline constexpr const char* kPlayUsage =
    "usage: quibblo-play (--hint | --play) [--seconds N] [--minutes N] [--speed MS] [--no-play-again]\n"
    "                    [--strategy classic|deep|unfiltered] [--backend x11|wayland|auto]\n"
    "                    [--settings FILE]\n"
    "\n"
    "Finds the game's window on this desktop, reads the board and either shows\n"
    "the best move or plays it with the mouse, printing one line per event.\n"
    "\n"
    "  --hint         show mode: every 2 seconds re-read the game and print each new\n"
    "                 hint; never touches the mouse and never presses the game's\n"
    "                 buttons, so a game still on its splash screen stays there\n"
    "  --play         automatic play: wait for the game's window, then play each move\n"
    "                 with the mouse and press the game's buttons between games\n"
    "  --seconds N    end the program after N seconds (1 to 86400; default: run\n"
    "                 until Ctrl+C)\n"
    "  --minutes N    play-time limit: automatic play stops after N minutes (1 to 1440)\n"
    "  --speed MS     length of one cycle in milliseconds (200 to 60000, default 800)\n"
    "  --no-play-again\n"
    "                 stop automatic play at the score screen instead of starting\n"
    "                 another game\n"
    "  --strategy S   how the search chooses: classic (the default) leaves out moves\n"
    "                 the game cannot take; unfiltered keeps them (an escape move\n"
    "                 with a pinned piece or a group that cannot land); deep looks\n"
    "                 three moves ahead and weighs them by the game's points\n"
    "  --backend NAME see and drive the desktop through X11 or through the Wayland\n"
    "                 desktop portal; auto (the default, or the settings' Backend=)\n"
    "                 takes the session's own. On Wayland the desktop asks whether\n"
    "                 Quibblo may see the screen (and, with --play, use the mouse)\n"
    "  --settings FILE\n"
    "                 read the backend and keep the remembered screen sharing in\n"
    "                 FILE instead of Duzorovi.ini\n"
    "  -h, --help     show this help\n"
    "\n"
    "Output lines:\n"
    "  started MODE      the first line: \"started play\" or \"started hint\"\n"
    "  status TEXT       the status changed, as the main window's status line shows\n"
    "                    it: \"Game not found\", \"Waiting\", \"Playing\",\n"
    "                    \"Showing Splash\", \"Showing Score\", \"Game window covered\",\n"
    "                    \"Starting new game\", \"Move 3-5 refused; trying another\" ...\n"
    "                    \"waiting\" in lower case: the game is in a browser window\n"
    "                    just found, whose zoom is reset to 100 % with Ctrl+0 once\n"
    "                    it has been in front for 3 seconds\n"
    "  move K-L STAGE    a piece was dragged from column K to column L (0 = leftmost)\n"
    "  hint K-L STAGE    the best move now, shown but not played\n"
    "  click             a loose piece was clicked (the game's loose-piece round)\n"
    "  stopped REASON    the last line: SIGINT (Ctrl+C), SIGTERM, SIGHUP, SIGQUIT,\n"
    "                    screen sharing refused or screen sharing ended (Wayland:\n"
    "                    the user said no, or stopped the sharing),\n"
    "                    time (--seconds ran out), play-time limit (--minutes),\n"
    "                    game window gone (closed, hidden or minimised), button held\n"
    "                    (the primary mouse button held down for 3 seconds), score\n"
    "                    screen (the game ended), stuck (no move left that the\n"
    "                    game has not refused, and the game showed no way to a\n"
    "                    new game through its pause screen)\n"
    "STAGE says how the move was chosen:\n"
    "  single     the best single move: it clears a group, or builds towards one\n"
    "  pair       drops a special piece onto its partner (star, heart or fish)\n"
    "  crowded    every single move would leave a column nearly full, so the\n"
    "             tallest column is moved to the shortest first\n"
    "  lookahead  the first of the best two moves in a row\n"
    "  escape     nothing better: from the tallest column to the shortest\n"
    "  deep       --strategy deep: the first move of the best sequence of moves\n"
    "             it found, weighed by the game's points and the board it leaves\n"
    "A move the game did not take is not tried again on the same board\n"
    "(\"status Move 3-5 refused; trying another\"), and a move back to a board\n"
    "seen since the last clearing move only when nothing else is left.\n"
    "\n"
    "Moving a window over the game pauses play: nothing is dragged into it.\n"
    "Holding the primary mouse button down for 3 seconds stops automatic play.\n";

}  // namespace quibblo::play_tool
