#pragma once

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/MoveSearch.h"
#include "engine/MoveString.h"
#include "engine/PlayMemory.h"
#include "sim/Game.h"

namespace quibblo::solver_bench {

// How a policy chooses the next move on the board the game shows.
enum class PolicyKind {
    Random,      // any move the game takes, chosen at random
    FirstStage,  // the one-move search alone: special pairs and the best simulated move
    Unfiltered,  // the whole search as first built, without memory
    Classic,     // the classic search with automatic play's memory of refusals and circles
    Deep,        // the deep search with the same memory
};

inline constexpr PolicyKind kAllPolicies[] = {PolicyKind::Random, PolicyKind::FirstStage, PolicyKind::Unfiltered,
                                              PolicyKind::Classic, PolicyKind::Deep};

std::string_view PolicyName(PolicyKind policy);
std::optional<PolicyKind> ParsePolicy(std::string_view name);

// Chooses moves for one game. The search policies keep the last two moves
// as automatic play does: a played move enters the history, and a compared
// move that clears a group starts it afresh. The classic policy also
// remembers what automatic play remembers: refused moves and the boards seen
// since the last clearing move.
class Policy {
public:
    Policy(PolicyKind kind, std::uint64_t seed);

    // The move for the game's current well, or nothing when the policy has none.
    std::optional<ColumnMove> Choose(const sim::Game& game);
    // The game did not take the move last chosen.
    void MoveRefused();

private:
    std::optional<ColumnMove> SearchMove(const sim::Game& game);
    std::optional<ColumnMove> RememberingMove(const sim::Game& game, SearchStrategy strategy);
    void Record(const SearchDecision& decision, int minGroup);
    std::optional<ColumnMove> FirstStageMove(const sim::Game& game);
    std::optional<ColumnMove> RandomMove(const sim::Game& game);

    PolicyKind kind_;
    std::vector<ColumnMove> history_;
    PlayMemory memory_;
    std::uint64_t lastBoard_ = 0;
    std::optional<ColumnMove> lastMove_;
    std::mt19937_64 random_;
};

// The game's well as the search takes it, resolved, with the given history.
SearchPosition PositionOf(const sim::Game& game, const std::vector<ColumnMove>& history);

}  // namespace quibblo::solver_bench
