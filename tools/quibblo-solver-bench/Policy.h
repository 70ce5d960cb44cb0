#pragma once

#include <optional>
#include <random>
#include <string_view>

#include "engine/Board.h"
#include "sim/Game.h"

namespace quibblo::solver_bench {

// A move of the demo game: from the bottom of one column into another.
struct ColumnMove {
    int from = 0;
    int to = 0;
};

// How a policy chooses the next move on the board the game shows.
enum class PolicyKind {
    Search,      // the assistant's whole search
    FirstStage,  // the one-move search alone: special pairs and the best simulated move
    Random,      // any move the game takes, chosen at random
};

std::string_view PolicyName(PolicyKind policy);

// Chooses moves for one game. The assistant's policies play on a Board in
// play mode, so the move history works as in automatic play; the Board's
// mouse input goes to an in-memory desktop and the chosen move is handed to
// the game directly.
class Policy {
public:
    Policy(PolicyKind kind, Board& board, std::uint64_t seed);
    virtual ~Policy() = default;

    // The move for the game's current well, or nothing when the policy has none.
    std::optional<ColumnMove> Choose(const sim::Game& game);

private:
    void LoadBoard(const sim::Game& game);
    std::optional<ColumnMove> FirstStageMove();
    std::optional<ColumnMove> RandomMove(const sim::Game& game);

    PolicyKind kind_;
    Board& board_;
    std::mt19937_64 random_;
};

}  // namespace quibblo::solver_bench
