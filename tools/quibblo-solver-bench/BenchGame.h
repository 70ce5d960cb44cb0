#pragma once

#include <cstdint>
#include <vector>

#include "Policy.h"

namespace quibblo::solver_bench {

// How a game ended.
enum class GameEnd {
    Lost,       // the game showed its score screen
    Stalled,    // the policy found no move the game would take, several turns in a row
    Emptied,    // every piece was cleared: the demo game then waits for a move none can make
    MoveLimit,  // cut off after kMoveLimit moves
};

// What one game came to.
struct GameResult {
    int score = 0;
    int piecesCleared = 0;
    int moves = 0;
    bool reachedLastLayout = false;
    GameEnd end = GameEnd::MoveLimit;
    // Boards that came back, with nothing cleared in between, although a
    // move the game takes led elsewhere.
    int circles = 0;
    // Boards that came back because every move the game takes led back to a
    // board seen since the last clear (a lone piece moved about, say).
    int forcedRepeats = 0;
    // The time the policy took to choose each board move, in milliseconds.
    std::vector<double> choiceMs;
};

// A game that takes no move for this many turns in a row is given up.
inline constexpr int kStallLimit = 5;
// A game is cut off after this many moves.
inline constexpr int kMoveLimit = 5000;

// Plays one demo game from its splash screen to its score screen on virtual
// time, pressing the game's buttons, catching loose pieces at the lowest one,
// and choosing board moves with the policy.
GameResult PlayGame(PolicyKind policy, std::uint64_t seed);

// Whether some move the game takes from the position leads to a board not
// among seen (hashes of resolved boards), or clears a special pair.
bool SomeMoveAvoidsSeen(const SearchPosition& position, const std::vector<std::uint64_t>& seen);

}  // namespace quibblo::solver_bench
