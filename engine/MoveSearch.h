#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Candidates.h"
#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/Layout.h"
#include "engine/MoveString.h"
#include "engine/PackedBoard.h"
#include "engine/SearchRecord.h"
#include "engine/SearchStrategy.h"

namespace quibblo::platform {
class StopSignal;
}

namespace quibblo {

// What the search is given: the board as read and resolved, its layout, the
// moves played last (at most two, oldest first), whether the fish pair counts
// (an edge marker shows), and moves the game refused on this very board.
struct SearchPosition {
    Grid grid{};
    grid_rules::GridShape shape;
    std::vector<ColumnMove> history;
    bool fishPairEnabled = false;
    std::vector<ColumnMove> refused;
    // What the screen tells of the next new row, for the deep search: the
    // moves until it comes (the next-row counter; 0 when it was not read)
    // and the layout whose pieces it is dealt from (nothing when unknown).
    int movesUntilNewRow = 0;
    std::optional<Layout> layout;
};

// One move the search proposes: the stage that chose it, the cells to drag
// from and drop on (the drop cell is the partner piece for a special pair,
// else the first empty cell of the target column), the simulated
// measurements when the stage compared candidates, and the pause a pair
// move earns.
struct SearchDecision {
    SearchStage stage = SearchStage::None;
    CellPosition source;
    CellPosition target;
    std::optional<MoveMetrics> metrics;
    std::int32_t bonusPause = 0;  // more than 0 only for a pair move
    // The deep search found that every sequence it looked at starting with
    // this move loses the game or leaves no move.
    bool doomed = false;

    ColumnMove Move() const { return ColumnMove{source.column, target.column}; }
};

// The move search on one position, without a desktop, clock or lock. Next()
// gives the moves in the order they are to be tried, best first: when the
// game (or the executor) refuses one, the next is the search's following
// choice. Each stage is computed only when the decisions before it are used
// up, so taking the first decision costs what one search costs. The deep
// strategy has one stage: every move the game takes, ranked at once.
//
// The classic strategy holds back a move after which the game takes no move
// at all (a board the demo game then waits on for ever): such moves come
// after the stages, behind every other move the game takes that leaves a
// move, whatever the history says.
class MoveSearch {
public:
    // The deep strategy ends its search early, with no decision, when stop
    // is raised.
    MoveSearch(const SearchPosition& position, SearchStrategy strategy, const platform::StopSignal* stop = nullptr);
    MoveSearch(const MoveSearch&) = delete;
    MoveSearch& operator=(const MoveSearch&) = delete;

    std::optional<SearchDecision> Next();
    // Moves simulated with the full cascade so far.
    int Simulations() const { return simulations_; }
    // The search was cut short by the stop signal.
    bool Stopped() const { return stopped_; }

private:
    enum class Phase { Single, Crowded, SingleBest, Lookahead, Escape, AwayFromDeadEnds, DeadEnds, Deep, Done };

    // Fills the queue with the next stage's decisions; false when every
    // stage is done.
    bool FillQueue();
    // The game would take the move and then have no move left on a board
    // that still holds pieces.
    bool LeadsToDeadEnd(const SearchDecision& decision);
    void QueueMovesAwayFromDeadEnds();
    bool WasOffered(const ColumnMove& move) const;
    void ScanSingleMoves();
    void ScanLookahead();
    void QueueBest(const CandidateBuckets& buckets, SearchStage stage);
    void QueueEscape(SearchStage stage);
    bool IsRefused(const ColumnMove& move) const;

    SearchStrategy strategy_;
    const platform::StopSignal* stop_;
    int movesUntilNewRow_;
    std::optional<Layout> layout_;
    grid_rules::GridShape shape_;
    std::vector<ColumnMove> history_;
    bool fishPairEnabled_;
    std::vector<ColumnMove> refused_;
    Grid grid_;
    Grid staging_{};
    Grid lookahead_{};
    grid_rules::RuleScratch scratch_;
    CandidateBuckets singleBuckets_;
    std::vector<SearchDecision> queue_;
    std::size_t nextInQueue_ = 0;
    std::optional<PackedBoard> packed_;
    std::vector<SearchDecision> deadEnds_;
    std::vector<ColumnMove> offered_;
    Phase phase_ = Phase::Single;
    int simulations_ = 0;
    bool stopped_ = false;
};

// The escape move: from the tallest column to the shortest that the history
// allows; with the classic strategy only a piece that may be picked up and
// a group that can land. Nothing when no column qualifies.
// Every escape move in the order the escape tries them, at most limit.
std::vector<SearchDecision> EscapeMoves(Grid& grid, const grid_rules::GridShape& shape,
                                        const std::vector<ColumnMove>& history, const std::vector<ColumnMove>& refused,
                                        SearchStrategy strategy, grid_rules::RuleScratch& scratch, std::size_t limit);

std::optional<SearchDecision> FindEscapeMove(Grid& grid, const grid_rules::GridShape& shape,
                                             const std::vector<ColumnMove>& history,
                                             const std::vector<ColumnMove>& refused, SearchStrategy strategy,
                                             grid_rules::RuleScratch& scratch);

}  // namespace quibblo
