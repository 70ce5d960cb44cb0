#pragma once

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/MoveSearch.h"
#include "engine/MoveString.h"
#include "sim/Game.h"

namespace quibblo::solver_bench {

// How a policy chooses the next move on the board the game shows.
enum class PolicyKind {
    Search,      // the assistant's whole search
    FirstStage,  // the one-move search alone: special pairs and the best simulated move
    Random,      // any move the game takes, chosen at random
};

std::string_view PolicyName(PolicyKind policy);

// Chooses moves for one game. The search policies keep the last two moves
// as automatic play does: a played move enters the history, and a compared
// move that clears a group starts it afresh.
class Policy {
public:
    Policy(PolicyKind kind, std::uint64_t seed);

    // The move for the game's current well, or nothing when the policy has none.
    std::optional<ColumnMove> Choose(const sim::Game& game);

private:
    std::optional<ColumnMove> SearchMove(const sim::Game& game);
    std::optional<ColumnMove> FirstStageMove(const sim::Game& game);
    std::optional<ColumnMove> RandomMove(const sim::Game& game);

    PolicyKind kind_;
    std::vector<ColumnMove> history_;
    std::mt19937_64 random_;
};

// The game's well as the search takes it, resolved, with the given history.
SearchPosition PositionOf(const sim::Game& game, const std::vector<ColumnMove>& history);

}  // namespace quibblo::solver_bench
