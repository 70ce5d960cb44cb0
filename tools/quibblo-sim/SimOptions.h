#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quibblo::simapp {

// The command line of quibblo-sim.
struct SimOptions {
    std::uint64_t seed = 1;
    // The game area's top-left corner inside the window's client area.
    int offsetX = 24;
    int offsetY = 24;
    // A new row after this many moves at every level; 0: the level's pace.
    int rowEvery = 0;
    // Start on the first level's board instead of the splash screen.
    bool startPlaying = false;
    // The display scale the game is drawn at, as a browser draws a canvas
    // on a scaled display (1 to 2).
    double scale = 1.0;
    bool help = false;
};

// Parses the arguments (without the program name). On a bad argument returns
// nothing and says why in problem.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& problem);

inline constexpr const char* kSimUsage =
    "usage: quibblo-sim [--seed N] [--offset X,Y] [--row-every N] [--start-playing] [--scale S]\n"
    "The demo game in a window of its own; one line on standard output per game event.\n"
    "  --seed N         deal the game from seed N (default 1)\n"
    "  --offset X,Y     put the game area X,Y pixels into the window (default 24,24; 0 to 400)\n"
    "  --row-every N    a new row after every N moves (1 to 20), for short games\n"
    "  --start-playing  open on the first level's board, past the splash screen\n"
    "                   (hint mode never presses the game's buttons)\n"
    "  --scale S        draw the game S times as large (1 to 2, e.g. 1.25), smoothed\n"
    "                   as a browser draws it on a display scaled to S x 100 %\n"
    "  --help           print this and exit\n";

}  // namespace quibblo::simapp
