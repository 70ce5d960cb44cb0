/*
 * Turns the game's well into a search position and picks a column move from it in one of five
 * ways. Choose hands over to the method for the policy's kind: the random one reads the well
 * directly, the others search a position built by PositionOf. Moves chosen by the whole searches
 * go through Record into a short history that the next search receives. The remembering policies
 * also keep the board and move of their last choice, so MoveRefused must be called before the next
 * Choose to be noted against the right board.
 */
#include "Policy.h"

#include <algorithm>
#include <vector>

#include "engine/GridRules.h"
#include "engine/Layout.h"
#include "engine/NewRows.h"
#include "sim/bridge/ToPieceKind.h"

namespace quibblo::solver_bench {

namespace {

// The height the well's rows reach: a group of n pieces fits into a column
// of height h when h + n stays within the rows.
constexpr int kWellRows = 14;

}  // namespace

// ParsePolicy compares against these names, so changing one also changes what the command line
// accepts.
std::string_view PolicyName(PolicyKind policy) {
    switch (policy) {
        case PolicyKind::Random: return "random";
        case PolicyKind::FirstStage: return "first-stage";
        case PolicyKind::Unfiltered: return "unfiltered";
        case PolicyKind::Classic: return "classic";
        case PolicyKind::Deep: return "deep";
    }
    return "?";
}

std::optional<PolicyKind> ParsePolicy(std::string_view name) {
    for (const PolicyKind policy : kAllPolicies) {
        if (PolicyName(policy) == name) {
            return policy;
        }
    }
    return std::nullopt;
}

// Only RandomMove draws from random_. The engine's sequence is fixed by the standard, but the
// distribution's is not, so random games may differ between standard libraries.
Policy::Policy(PolicyKind kind, std::uint64_t seed) : kind_(kind), random_(seed) {}

SearchPosition PositionOf(const sim::Game& game, const std::vector<ColumnMove>& history) {
    const sim::Well& well = game.FinalWell();
    SearchPosition position;
    // An index without a known layout falls back to the last one.
    const Layout layout = FindLayout(game.Layout().index).value_or(kLayouts.back());
    position.shape = grid_rules::GridShape{layout.columns, layout.minGroup};
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kMaxColumns; ++k) {
            Cell& cell = position.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            cell.ResetContent();
            // The grid has a fixed width; cells beyond the layout's or the well's columns keep
            // their reset content.
            if (k < layout.columns && k < well.Columns()) {
                const sim::Piece& piece = well.At(r, k);
                cell.kind = ToPieceKind(piece.kind);
                cell.marked = piece.marked;
                cell.pinned = piece.pinned;
            }
        }
    }
    position.history = history;
    position.fishPairEnabled = game.MarkersShown() || game.LeftMarkerShown();
    // What the screen shows: the next-row counter's lights and the layout.
    position.movesUntilNewRow = std::min(game.MovesUntilNewRow(), kNextRowCounterLights);
    position.layout = layout;
    grid_rules::RuleScratch scratch;
    // Done before anything hashes the grid, so that boards are compared in resolved form, both in
    // the play memory and when circles are counted.
    grid_rules::Resolve(position.shape, position.grid, scratch);
    return position;
}

std::optional<ColumnMove> Policy::Choose(const sim::Game& game) {
    switch (kind_) {
        case PolicyKind::Random: return RandomMove(game);
        case PolicyKind::FirstStage: return FirstStageMove(game);
        case PolicyKind::Unfiltered: return SearchMove(game);
        case PolicyKind::Classic: return RememberingMove(game, SearchStrategy::Classic);
        case PolicyKind::Deep: return RememberingMove(game, SearchStrategy::Deep);
    }
    return std::nullopt;
}

// lastMove_ is never set on this path, so a refusal leaves no trace in the memory.
std::optional<ColumnMove> Policy::SearchMove(const sim::Game& game) {
    const SearchPosition position = PositionOf(game, history_);
    MoveSearch search(position, SearchStrategy::Unfiltered);
    const std::optional<SearchDecision> decision = search.Next();
    if (!decision) {
        return std::nullopt;
    }
    Record(*decision, position.shape.minGroup);
    return decision->Move();
}

// Keeps at most two moves: after A and B, recording C leaves B and C. The clear comes after the
// push, so a clearing move is dropped as well: with minGroup 3 and 4 pieces cleared, the history
// ends empty. A decision without metrics never empties it.
void Policy::Record(const SearchDecision& decision, int minGroup) {
    if (history_.size() >= 2) {
        history_.erase(history_.begin());
    }
    history_.push_back(decision.Move());
    if (decision.metrics && decision.metrics->cleared >= minGroup) {
        history_.clear();
    }
}

std::optional<ColumnMove> Policy::RememberingMove(const sim::Game& game, SearchStrategy strategy) {
    SearchPosition position = PositionOf(game, history_);
    const std::uint64_t board = GridHash(position.shape, position.grid);
    // Filled in before the chooser is built from the position, so that the chooser gets the
    // refusals known for this board.
    position.refused = memory_.RefusedOn(board);
    MoveChooser chooser(position, strategy, memory_);
    const std::optional<Choice> choice = chooser.Next();
    lastBoard_ = board;
    // Reset before the early return; otherwise a later MoveRefused would pin an older move on this
    // board.
    lastMove_.reset();
    if (!choice) {
        return std::nullopt;
    }
    // Noted as played before the game has seen the move; if the game turns it down, MoveRefused
    // adds that afterwards.
    memory_.NotePlayed(board, *choice);
    Record(choice->decision, position.shape.minGroup);
    lastMove_ = choice->decision.Move();
    return lastMove_;
}

void Policy::MoveRefused() {
    if (lastMove_) {
        memory_.NoteRefused(lastBoard_, *lastMove_);
    }
}

// The first stage of the search on its own, without a history: a special
// pair as soon as it is met, else the best simulated candidate of the
// preferred bucket, then of the other; no crowding escape, look-ahead or
// final escape.
std::optional<ColumnMove> Policy::FirstStageMove(const sim::Game& game) {
    MoveSearch search(PositionOf(game, {}), SearchStrategy::Unfiltered);
    while (const std::optional<SearchDecision> decision = search.Next()) {
        if (decision->stage == SearchStage::Pair || decision->stage == SearchStage::Single) {
            return decision->Move();
        }
        // Crowded decisions are passed over and the search goes on; any other stage means the
        // first stage has nothing more to offer.
        if (decision->stage != SearchStage::Crowded) {
            break;
        }
    }
    return std::nullopt;
}

// Any move the game takes: a source whose bottom piece may be picked up and
// a target with room for its group.
std::optional<ColumnMove> Policy::RandomMove(const sim::Game& game) {
    const sim::Well& well = game.FinalWell();
    std::vector<ColumnMove> moves;
    for (int from = 0; from < well.Columns(); ++from) {
        const int height = well.Height(from);
        // Rows count from the top, so the piece at height - 1 is the column's bottom one, the one
        // that gets picked up.
        if (height == 0 || well.At(height - 1, from).pinned) {
            continue;
        }
        const sim::Piece& piece = well.At(height - 1, from);
        const std::vector<sim::CellPos> group = piece.kind == sim::Kind::Bubble
                                                    ? std::vector<sim::CellPos>{{height - 1, from}}
                                                    : well.Group({height - 1, from});
        for (int to = 0; to < well.Columns(); ++to) {
            const int targetHeight = well.Height(to);
            // A target whose bottom piece belongs to the moving group is ruled out, as the group
            // would land on itself.
            const bool onOwnGroup = targetHeight > 0 && std::find(group.begin(), group.end(),
                                                                  sim::CellPos{targetHeight - 1, to}) != group.end();
            // With 14 rows, a group of 2 fits a column of height 12, but a group of 3 would need
            // 15.
            if (to != from && !onOwnGroup && targetHeight + static_cast<int>(group.size()) <= kWellRows) {
                moves.push_back(ColumnMove{from, to});
            }
        }
    }
    // Must come before the draw: with no moves, size() - 1 would wrap round to a huge upper bound.
    if (moves.empty()) {
        return std::nullopt;
    }
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random_)];
}

}  // namespace quibblo::solver_bench
