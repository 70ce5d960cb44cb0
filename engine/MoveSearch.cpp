// The move search: the one-move search over every column pair with its
// special pairs and crowding check, the two-move look-ahead, and the escape
// move, each stage giving its moves in the order they are to be tried.
#include "engine/MoveSearch.h"

#include <algorithm>
#include <array>

#include "engine/CellSet.h"
#include "engine/DeepSearch.h"
#include "engine/SpecialPairs.h"
#include "platform/StopSignal.h"

namespace quibblo {

namespace {

using namespace grid_rules;

// The tallest column a preferred one-move candidate may leave, and the one a
// safe candidate stays below.
constexpr int kCrowdedHeight = kRows - 3;
constexpr int kUnsafeHeight = kRows - 2;

// A bucket is safe when it has candidates and none of them leaves a column
// with rows - 2 pieces or more.
bool IsSafe(const std::vector<Candidate>& bucket) {
    if (bucket.empty()) {
        return false;
    }
    return std::none_of(bucket.begin(), bucket.end(),
                        [](const Candidate& candidate) { return candidate.metrics.height >= kUnsafeHeight; });
}

bool HistoryHoldsTwice(const std::vector<ColumnMove>& history, const ColumnMove& move) {
    return history.size() == 2 && history[0] == move && history[1] == move;
}

bool UndoesNewest(const std::vector<ColumnMove>& history, const ColumnMove& move) {
    return history.size() == 2 && move == history[1].Reversed();
}

bool Contains(const std::vector<ColumnMove>& moves, const ColumnMove& move) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

CellPosition PositionOf(const Cell& cell) { return CellPosition{cell.row, cell.column}; }

SearchDecision Decide(SearchStage stage, const Cell& source, const Cell& target) {
    SearchDecision decision;
    decision.stage = stage;
    decision.source = PositionOf(source);
    decision.target = PositionOf(target);
    return decision;
}

// Whether the group of the piece at source can be dropped on landing: a
// Bubble moves alone; a group must fit below the landing cell and must not
// take in the target column's own top piece.
bool GroupCanLand(const GridShape& shape, Grid& grid, Cell& source, const Cell& landing, CellList& group) {
    if (source.kind == PieceKind::Bubble) {
        return true;
    }
    group.clear();
    SameKindGroup(shape, grid, source, group);
    if (landing.row + static_cast<int>(group.size()) > kRows) {
        return false;
    }
    const Cell* below = landing.row >= 1 ? &grid[landing.row - 1][landing.column] : nullptr;
    return below == nullptr ||
           std::none_of(group.begin(), group.end(), [below](const Cell* member) { return member->SameCell(*below); });
}

}  // namespace

MoveSearch::MoveSearch(const SearchPosition& position, SearchStrategy strategy, const platform::StopSignal* stop)
    : strategy_(strategy),
      stop_(stop),
      movesUntilNewRow_(position.movesUntilNewRow),
      layout_(position.layout),
      shape_(position.shape),
      history_(position.history),
      fishPairEnabled_(position.fishPairEnabled),
      refused_(position.refused),
      grid_(position.grid),
      phase_(strategy == SearchStrategy::Deep ? Phase::Deep : Phase::Single) {}

bool MoveSearch::IsRefused(const ColumnMove& move) const { return Contains(refused_, move); }

std::optional<SearchDecision> MoveSearch::Next() {
    for (;;) {
        while (nextInQueue_ == queue_.size()) {
            if (!FillQueue()) {
                return std::nullopt;
            }
        }
        const SearchDecision decision = queue_[nextInQueue_++];
        // The moves held back come with the last phase, and are not held
        // back again.
        if (phase_ != Phase::Done && strategy_ == SearchStrategy::Classic && LeadsToDeadEnd(decision)) {
            deadEnds_.push_back(decision);
            continue;
        }
        offered_.push_back(decision.Move());
        return decision;
    }
}

bool MoveSearch::FillQueue() {
    queue_.clear();
    nextInQueue_ = 0;
    switch (phase_) {
        case Phase::Single:
            ScanSingleMoves();
            phase_ = Phase::Crowded;
            return true;
        case Phase::Crowded: {
            // When every candidate would crowd the board, moving the tallest
            // column away comes first.
            const bool anyCandidate = !singleBuckets_[0].empty() || !singleBuckets_[1].empty();
            if (anyCandidate && !IsSafe(singleBuckets_[0]) && !IsSafe(singleBuckets_[1])) {
                QueueEscape(SearchStage::Crowded);
            }
            phase_ = Phase::SingleBest;
            return true;
        }
        case Phase::SingleBest:
            QueueBest(singleBuckets_, SearchStage::Single);
            phase_ = Phase::Lookahead;
            return true;
        case Phase::Lookahead:
            ScanLookahead();
            phase_ = Phase::Escape;
            return true;
        case Phase::Escape:
            QueueEscape(SearchStage::Escape);
            phase_ = strategy_ == SearchStrategy::Classic ? Phase::AwayFromDeadEnds : Phase::Done;
            return true;
        case Phase::AwayFromDeadEnds:
            if (!deadEnds_.empty()) {
                QueueMovesAwayFromDeadEnds();
            }
            phase_ = Phase::DeadEnds;
            return true;
        case Phase::DeadEnds:
            for (const SearchDecision& decision : deadEnds_) {
                if (!WasOffered(decision.Move())) {
                    offered_.push_back(decision.Move());
                    queue_.push_back(decision);
                }
            }
            phase_ = Phase::Done;
            return true;
        case Phase::Deep:
            queue_ = RankMovesDeep(
                SearchPosition{grid_, shape_, history_, fishPairEnabled_, refused_, movesUntilNewRow_, layout_},
                DeepSearchLimits{}, stop_, simulations_);
            stopped_ = queue_.empty() && stop_ != nullptr && stop_->IsRaised();
            phase_ = Phase::Done;
            return true;
        case Phase::Done: return false;
    }
    return false;
}

bool MoveSearch::LeadsToDeadEnd(const SearchDecision& decision) {
    if (!packed_) {
        packed_ = PackedBoard::FromGrid(shape_, grid_);
        packed_->Resolve();
    }
    PackedBoard after;
    PackedMove move;
    const ColumnMove columns = decision.Move();
    return packed_->Play(columns.from, columns.to, fishPairEnabled_, after, move) && after.PieceCount() > 0 &&
           !after.HasMove(fishPairEnabled_);
}

// Every other move the game takes that leaves it a move, from the tallest
// column to the shortest; the history does not hold these back, since a
// repeated move is better than a board without moves.
void MoveSearch::QueueMovesAwayFromDeadEnds() {
    for (const SearchDecision& escape :
         EscapeMoves(grid_, shape_, {}, refused_, SearchStrategy::Classic, scratch_, kMaxColumns * kMaxColumns)) {
        if (!WasOffered(escape.Move()) && !LeadsToDeadEnd(escape)) {
            queue_.push_back(escape);
        }
    }
}

bool MoveSearch::WasOffered(const ColumnMove& move) const { return Contains(offered_, move); }

// Every column pair: special pairs go to the queue at once, in the order
// met; the other moves are simulated into the two buckets.
void MoveSearch::ScanSingleMoves() {
    for (int k = 0; k < shape_.columns; ++k) {
        Cell* source = TopPiece(grid_, k);
        if (source == nullptr || source->pinned) {
            continue;
        }
        scratch_.group.clear();
        SameKindGroup(shape_, grid_, *source, scratch_.group);
        CellSet group;
        group.Fill(scratch_.group);
        for (int l = 0; l < shape_.columns; ++l) {
            if (l == k) {
                continue;
            }
            const ColumnMove move{k, l};
            if (IsRefused(move)) {
                continue;
            }
            Cell* landing = FirstEmpty(grid_, l);
            if (landing == nullptr) {
                continue;
            }
            Cell* below = landing->row >= 1 ? &grid_[landing->row - 1][l] : nullptr;
            if (below != nullptr && group.Contains(*below)) {
                continue;  // the target's top piece is part of the moving group
            }
            if (below != nullptr) {
                const std::int32_t pause = SpecialPairPause(source->kind, below->kind, fishPairEnabled_);
                if (pause > 0) {
                    SearchDecision pair = Decide(SearchStage::Pair, *source, *below);
                    pair.bonusPause = pause;
                    queue_.push_back(pair);
                }
            }
            if (HistoryHoldsTwice(history_, move)) {
                continue;
            }
            CopyGrid(shape_, staging_, grid_);
            MoveMetrics metrics;
            ++simulations_;
            if (!SimulateMove(shape_, staging_, *source, group.members, landing, metrics, scratch_)) {
                continue;
            }
            // A move that joins its group to nothing and clears nothing is
            // worthless unless it reaches a marked piece.
            if (metrics.cleared <= static_cast<int>(group.members.size()) && !metrics.markedHit) {
                continue;
            }
            if (metrics.cleared < shape_.minGroup && UndoesNewest(history_, move)) {
                continue;
            }
            const int bucket = metrics.height >= kCrowdedHeight ? 1 : (IsPlainKind(source->kind) ? 0 : 1);
            singleBuckets_[static_cast<std::size_t>(bucket)].push_back(Candidate{source, landing, metrics});
        }
    }
}

// Every first move followed by every second move that builds on it: a first
// move that sets up a special pair goes to the queue at once; the others
// are ranked by the second move's measurements.
void MoveSearch::ScanLookahead() {
    CandidateBuckets buckets;
    for (int k = 0; k < shape_.columns; ++k) {
        Cell* first = TopPiece(grid_, k);
        if (first == nullptr || first->pinned) {
            continue;
        }
        scratch_.group.clear();
        SameKindGroup(shape_, grid_, *first, scratch_.group);
        const CellList firstGroup = scratch_.group;
        for (int l = 0; l < shape_.columns; ++l) {
            if (l == k || IsRefused(ColumnMove{k, l})) {
                continue;
            }
            Cell* firstLanding = FirstEmpty(grid_, l);
            if (firstLanding == nullptr || UndoesNewest(history_, ColumnMove{k, l})) {
                continue;
            }
            // The classic strategy leaves out a first move the game refuses:
            // a group dropped onto one of its own pieces.
            if (strategy_ != SearchStrategy::Unfiltered &&
                !GroupCanLand(shape_, grid_, *first, *firstLanding, scratch_.group)) {
                continue;
            }
            CopyGrid(shape_, lookahead_, grid_);
            if (!ApplyMove(shape_, lookahead_, *first, firstGroup, firstLanding) ||
                lookahead_[kRows - 2][l].kind != PieceKind::Empty) {
                continue;
            }
            for (int k2 = 0; k2 < shape_.columns; ++k2) {
                Cell* second = TopPiece(lookahead_, k2);
                if (second == nullptr || second->pinned) {
                    continue;
                }
                scratch_.group.clear();
                SameKindGroup(shape_, lookahead_, *second, scratch_.group);
                CellSet secondGroup;
                secondGroup.Fill(scratch_.group);
                for (int l2 = 0; l2 < shape_.columns; ++l2) {
                    if (l2 == k2) {
                        continue;
                    }
                    Cell* secondLanding = FirstEmpty(lookahead_, l2);
                    if (secondLanding == nullptr) {
                        continue;
                    }
                    Cell* below = secondLanding->row >= 1 ? &lookahead_[secondLanding->row - 1][l2] : nullptr;
                    if (below != nullptr && secondGroup.Contains(*below)) {
                        continue;
                    }
                    // The first move sets up a special pair: play the first move.
                    if (below != nullptr && SpecialPairPause(second->kind, below->kind, fishPairEnabled_) > 0) {
                        queue_.push_back(Decide(SearchStage::Lookahead, *first, *firstLanding));
                    }
                    // Only a second move that builds on the first one tells
                    // something about the first.
                    if (second->column != l && l2 != k) {
                        continue;
                    }
                    CopyGrid(shape_, staging_, lookahead_);
                    MoveMetrics metrics;
                    ++simulations_;
                    if (!SimulateMove(shape_, staging_, *second, secondGroup.members, secondLanding, metrics,
                                      scratch_)) {
                        continue;
                    }
                    if (metrics.cleared <= static_cast<int>(secondGroup.members.size())) {
                        continue;
                    }
                    const int bucket = metrics.height >= kUnsafeHeight ? 1 : (IsPlainKind(second->kind) ? 0 : 1);
                    buckets[static_cast<std::size_t>(bucket)].push_back(Candidate{first, firstLanding, metrics});
                }
            }
        }
    }
    QueueBest(buckets, SearchStage::Lookahead);
}

// The best candidate of bucket 0, then of bucket 1.
void MoveSearch::QueueBest(const CandidateBuckets& buckets, SearchStage stage) {
    for (const std::vector<Candidate>& bucket : buckets) {
        if (bucket.empty()) {
            continue;
        }
        const Candidate& best = BestCandidate(bucket);
        SearchDecision decision = Decide(stage, *best.source, *best.target);
        decision.metrics = best.metrics;
        queue_.push_back(decision);
    }
}

void MoveSearch::QueueEscape(SearchStage stage) {
    if (auto escape = FindEscapeMove(grid_, shape_, history_, refused_, strategy_, scratch_)) {
        escape->stage = stage;
        queue_.push_back(*escape);
    }
}

std::optional<SearchDecision> FindEscapeMove(Grid& grid, const GridShape& shape, const std::vector<ColumnMove>& history,
                                             const std::vector<ColumnMove>& refused, SearchStrategy strategy,
                                             RuleScratch& scratch) {
    std::vector<SearchDecision> moves = EscapeMoves(grid, shape, history, refused, strategy, scratch, 1);
    if (moves.empty()) {
        return std::nullopt;
    }
    return moves.front();
}

std::vector<SearchDecision> EscapeMoves(Grid& grid, const GridShape& shape, const std::vector<ColumnMove>& history,
                                        const std::vector<ColumnMove>& refused, SearchStrategy strategy,
                                        RuleScratch& scratch, std::size_t limit) {
    std::vector<SearchDecision> moves;
    struct Entry {
        int column = 0;
        int count = 0;
    };
    std::array<Entry, kMaxColumns> entries{};
    for (int k = 0; k < shape.columns; ++k) {
        entries[static_cast<std::size_t>(k)].column = k;
        for (int r = 0; r < kRows; ++r) {
            if (grid[r][k].kind != PieceKind::Empty) {
                ++entries[static_cast<std::size_t>(k)].count;
            }
        }
    }
    // Tallest first; equal counts keep their order, so the unused entries
    // stay behind the real columns.
    for (std::size_t i = entries.size() - 1; i >= 1; --i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j + 1].count > entries[j].count) {
                std::swap(entries[j], entries[j + 1]);
            }
        }
    }
    const bool playableOnly = strategy != SearchStrategy::Unfiltered;
    for (int j = 0; j < shape.columns; ++j) {
        const int from = entries[static_cast<std::size_t>(j)].column;
        Cell* piece = TopPiece(grid, from);
        if (piece == nullptr || (playableOnly && piece->pinned)) {
            continue;
        }
        for (int idx = shape.columns - 1; idx >= 0; --idx) {
            const int to = entries[static_cast<std::size_t>(idx)].column;
            Cell* landing = to == from ? nullptr : FirstEmpty(grid, to);
            if (landing == nullptr) {
                continue;
            }
            const ColumnMove move{from, to};
            if (HistoryHoldsTwice(history, move) || UndoesNewest(history, move) || Contains(refused, move)) {
                continue;
            }
            if (playableOnly && !GroupCanLand(shape, grid, *piece, *landing, scratch.group)) {
                continue;
            }
            moves.push_back(Decide(SearchStage::Escape, *piece, *landing));
            if (moves.size() == limit) {
                return moves;
            }
        }
    }
    return moves;
}

}  // namespace quibblo
