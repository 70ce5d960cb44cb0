// The deep search: an expectimax over the player's moves and the new rows
// the game deals, simulated with the game's rules on packed boards and
// scored as the game scores them.
#include "engine/DeepSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>

#include "engine/BoardEvaluation.h"
#include "engine/NewRows.h"
#include "engine/PackedBoard.h"
#include "platform/StopSignal.h"

namespace quibblo {

namespace {

// What a sequence is worth when a new row meets a full column (the game is
// lost), or when it leaves no move the game takes (the game waits for ever).
constexpr double kLost = -1.0e6;
constexpr double kNoMoveLeft = -0.5e6;
// A move worth less than this leads to one of the two whatever follows.
constexpr double kDoomedBelow = -1.0e5;
// The stop signal is looked at after this many simulated moves: well under a
// millisecond of work.
constexpr int kStopCheckInterval = 256;

SearchDecision DecisionOf(const PackedMove& move) {
    SearchDecision decision;
    decision.stage = SearchStage::Deep;
    decision.source = CellPosition{move.sourceRow, move.from};
    decision.target = CellPosition{move.targetRow, move.to};
    decision.bonusPause = move.pairPause;
    return decision;
}

// A move and the board it leaves, scored by its points and that board.
struct Child {
    PackedBoard board;
    PackedMove move;
    double score = 0;
};

// The best few children of a board, best first; earlier children win ties.
class BestChildren {
public:
    explicit BestChildren(std::size_t width) : width_(std::min(width, kMostKept)) {}

    // Whether a child of this score would be kept.
    bool Takes(double score) const { return size_ < width_ || score > children_[size_ - 1].score; }
    void Add(const Child& child) {
        std::size_t at = std::min(size_, width_ - 1);
        if (size_ < width_) {
            ++size_;
        }
        while (at > 0 && children_[at - 1].score < child.score) {
            children_[at] = children_[at - 1];
            --at;
        }
        children_[at] = child;
    }
    std::size_t Size() const { return size_; }
    const Child& operator[](std::size_t i) const { return children_[i]; }

private:
    static constexpr std::size_t kMostKept = 16;
    std::array<Child, kMostKept> children_{};
    std::size_t width_;
    std::size_t size_ = 0;
};

class Expectimax {
public:
    Expectimax(const SearchPosition& position, const DeepSearchLimits& limits, const platform::StopSignal* stop,
               int& simulations)
        : discount_(limits.discount),
          stop_(stop),
          simulations_(simulations),
          fish_(position.fishPairEnabled),
          movesUntilRow_(position.movesUntilNewRow),
          refused_(position.refused) {
        root_ = PackedBoard::FromGrid(position.shape, position.grid);
        root_.Resolve();
        width_ = limits.WidthFor(root_.TallestHeight());
        const Layout layout = position.layout.value_or(kLayouts.back());
        rows_ =
            DealRows(layout, root_.Hash() ^ static_cast<std::uint64_t>(position.movesUntilNewRow), width_.rowSamples);
    }

    std::vector<SearchDecision> Rank() {
        std::vector<Child> children;
        ForEachChild(root_, movesUntilRow_, [&](const Child& child) {
            if (std::find(refused_.begin(), refused_.end(), ColumnMove{child.move.from, child.move.to}) ==
                refused_.end()) {
                children.push_back(child);
            }
        });
        std::stable_sort(children.begin(), children.end(),
                         [](const Child& a, const Child& b) { return a.score > b.score; });
        std::vector<double> value(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            value[i] = children[i].board.HasMove(fish_) ? children[i].score : kNoMoveLeft;
        }
        const std::size_t searched =
            width_.depth > 1 ? std::min(children.size(), static_cast<std::size_t>(width_.firstWidth)) : 0;
        for (std::size_t i = 0; i < searched; ++i) {
            const Child& child = children[i];
            value[i] = child.move.points + discount_ * After(child.board, width_.depth - 1, movesUntilRow_);
            if (stopped_) {
                return {};
            }
        }
        // The searched moves by their sequences, then the others as they
        // were scored; equal values keep the order of the scores.
        std::vector<std::size_t> order(children.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const bool aSearched = a < searched;
            const bool bSearched = b < searched;
            return aSearched != bSearched ? aSearched : value[a] > value[b];
        });
        std::vector<SearchDecision> ranked;
        ranked.reserve(order.size());
        for (const std::size_t index : order) {
            ranked.push_back(DecisionOf(children[index].move));
            ranked.back().doomed = value[index] < kDoomedBelow;
        }
        return ranked;
    }

private:
    // Calls visit(child) for every move the game takes on board, scored by
    // its points and the board it leaves. rowIn counts the moves until the
    // new row comes (1: right after this move), 0 when that is not known.
    template <typename Visit>
    void ForEachChild(const PackedBoard& board, int rowIn, Visit&& visit) {
        Child child;
        for (int from = 0; from < board.Columns(); ++from) {
            for (int to = 0; to < board.Columns(); ++to) {
                if (!board.Play(from, to, fish_, child.board, child.move)) {
                    continue;
                }
                Count();
                child.score = child.move.points + Leaf(child.board, rowIn == 1);
                visit(child);
            }
        }
    }

    // The board a move left, valued as it stands, with the row arriving now
    // counted on its heights.
    static double Leaf(const PackedBoard& board, bool rowArrives) {
        if (rowArrives && board.TallestHeight() >= kRows) {
            return kLost;
        }
        return EvaluateBoard(board, rowArrives ? 1 : 0);
    }

    // The value of the board a move left, with `depth` moves still to
    // search: the new row first when it arrives now, averaged over the rows
    // dealt.
    double After(const PackedBoard& board, int depth, int rowIn) {
        if (rowIn != 1) {
            return Best(board, depth, rowIn > 1 ? rowIn - 1 : 0);
        }
        double total = 0;
        for (const PackedBoard::Row& row : rows_) {
            PackedBoard next = board;
            int points = 0;
            if (!next.PushRow(row, points)) {
                return kLost;
            }
            total += points + Best(next, depth, kShortestRowRhythm);
        }
        return total / static_cast<double>(rows_.size());
    }

    // The best sequence of `depth` moves from board; a board without a
    // move is worth kNoMoveLeft.
    double Best(const PackedBoard& board, int depth, int rowIn) {
        if (depth == 1 || stopped_) {
            return BestLastMove(board, rowIn);
        }
        BestChildren best(static_cast<std::size_t>(width_.laterWidth));
        ForEachChild(board, rowIn, [&](const Child& child) {
            if (best.Takes(child.score)) {
                best.Add(child);
            }
        });
        if (best.Size() == 0) {
            return kNoMoveLeft;
        }
        double value = std::numeric_limits<double>::lowest();
        for (std::size_t i = 0; i < best.Size(); ++i) {
            const Child& child = best[i];
            value = std::max(value, child.move.points + discount_ * After(child.board, depth - 1, rowIn));
        }
        return value;
    }

    // The best last move: the best score among the moves whose board leaves
    // a move (looked at only when the score would be the best so far).
    double BestLastMove(const PackedBoard& board, int rowIn) {
        double best = kNoMoveLeft;
        bool any = false;
        ForEachChild(board, rowIn, [&](const Child& child) {
            if ((!any || child.score > best) && child.board.HasMove(fish_)) {
                best = child.score;
                any = true;
            }
        });
        return best;
    }

    void Count() {
        ++simulations_;
        if (simulations_ % kStopCheckInterval == 0 && stop_ != nullptr && stop_->IsRaised()) {
            stopped_ = true;
        }
    }

    const double discount_;
    DeepSearchWidth width_;
    const platform::StopSignal* stop_;
    int& simulations_;
    const bool fish_;
    const int movesUntilRow_;
    const std::vector<ColumnMove> refused_;
    PackedBoard root_;
    std::vector<PackedBoard::Row> rows_;
    bool stopped_ = false;
};

}  // namespace

std::vector<SearchDecision> RankMovesDeep(const SearchPosition& position, const DeepSearchLimits& limits,
                                          const platform::StopSignal* stop, int& simulations) {
    if (stop != nullptr && stop->IsRaised()) {
        return {};
    }
    Expectimax search(position, limits, stop, simulations);
    return search.Rank();
}

}  // namespace quibblo
