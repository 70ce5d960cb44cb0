#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Policy.h"

namespace quibblo::solver_bench {

// How a game ended.
enum class GameEnd {
    Lost,       // the game showed its score screen
    Stalled,    // the policy found no move the game would take, several turns in a row
    Emptied,    // every piece was cleared: the demo game then waits for a move none can make
    MoveLimit,  // cut off after the most moves a game may last
};

// How a lost game ended, for telling whether the policy could have saved it.
struct PostMortem {
    int level = 0;
    int layout = 0;
    int tallest = 0;  // pieces in the tallest column of the last board
    // The move count from which every board was near a loss (the engine's
    // losing-position detection), and the tallest column then; -1 when the
    // last board was not.
    int nearLossSince = -1;
    int tallestThen = 0;
    // Moves the game took on the last board after which no column was full,
    // so that the new row that ended the game would have found room.
    int savingMoves = 0;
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
    // The processor time the policy took to choose each board move, in
    // milliseconds.
    std::vector<double> choiceMs;
    std::optional<PostMortem> postMortem;  // for a lost game
    std::vector<ColumnMove> playedMoves;   // the board moves the game took, in order
};

// A game that takes no move for this many turns in a row is given up.
inline constexpr int kStallLimit = 5;
// A game is cut off after this many moves unless told otherwise.
inline constexpr int kDefaultMoveLimit = 5000;

// Plays one demo game from its splash screen to its score screen on virtual
// time, pressing the game's buttons, catching loose pieces at the lowest one,
// and choosing board moves with the policy; cut off after moveLimit moves.
GameResult PlayGame(PolicyKind policy, std::uint64_t seed, int moveLimit);

// Whether some move the game takes from the position leads to a board not
// among seen (hashes of resolved boards), or clears a special pair.
bool SomeMoveAvoidsSeen(const SearchPosition& position, const std::vector<std::uint64_t>& seen);

}  // namespace quibblo::solver_bench
