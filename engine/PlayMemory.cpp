#include "engine/PlayMemory.h"

#include <algorithm>

namespace quibblo {

std::uint64_t GridHash(const grid_rules::GridShape& shape, const Grid& grid) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 0x100000001B3ULL;
    };
    mix(static_cast<std::uint64_t>(shape.columns));
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            const Cell& cell = grid[r][k];
            mix(static_cast<std::uint64_t>(cell.kind) * 4 + (cell.marked ? 2 : 0) + (cell.pinned ? 1 : 0));
        }
    }
    return hash;
}

int PieceCount(const grid_rules::GridShape& shape, const Grid& grid) {
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < shape.columns; ++k) {
            count += grid[r][k].kind != PieceKind::Empty ? 1 : 0;
        }
    }
    return count;
}

void PlayMemory::NoteRefused(std::uint64_t board, const ColumnMove& move) {
    const bool known = std::any_of(refused_.begin(), refused_.end(), [&](const Refusal& refusal) {
        return refusal.board == board && refusal.move == move;
    });
    if (known) {
        return;
    }
    if (refused_.size() == kRefusedLimit) {
        refused_.pop_front();
    }
    refused_.push_back(Refusal{board, move});
}

std::vector<ColumnMove> PlayMemory::RefusedOn(std::uint64_t board) const {
    std::vector<ColumnMove> moves;
    for (const Refusal& refusal : refused_) {
        if (refusal.board == board) {
            moves.push_back(refusal.move);
        }
    }
    return moves;
}

void PlayMemory::NoteSeen(std::uint64_t board) {
    const auto known = std::find(seen_.begin(), seen_.end(), board);
    if (known != seen_.end()) {
        seen_.erase(known);
    }
    if (seen_.size() == kSeenLimit) {
        seen_.pop_front();
    }
    seen_.push_back(board);
}

std::size_t PlayMemory::SeenOrder(std::uint64_t board) const {
    return static_cast<std::size_t>(std::find(seen_.begin(), seen_.end(), board) - seen_.begin());
}

bool PlayMemory::Seen(std::uint64_t board) const { return std::find(seen_.begin(), seen_.end(), board) != seen_.end(); }

void PlayMemory::NotePlayed(std::uint64_t board, const Choice& choice) {
    // The same board again: the game refused the last move. Any other board
    // means it was taken.
    if (last_ && board != last_->board && (last_->clears || board != last_->boardAfter)) {
        ForgetSeen();
    }
    NoteSeen(board);
    last_ = LastPlayed{board, choice.boardAfter, choice.clears};
}

void PlayMemory::Clear() {
    refused_.clear();
    seen_.clear();
    last_.reset();
}

MoveChooser::MoveChooser(const SearchPosition& position, SearchStrategy strategy, const PlayMemory& memory,
                         const platform::StopSignal* stop)
    : shape_(position.shape),
      grid_(position.grid),
      refused_(position.refused),
      memory_(memory),
      search_(position, strategy, stop) {}

std::optional<Choice> MoveChooser::Next() {
    while (const std::optional<SearchDecision> decision = search_.Next()) {
        searched_.push_back(decision->Move());
        Choice choice = Predict(*decision);
        if (decision->doomed) {
            doomed_.push_back(choice);
        } else if (!choice.circle) {
            return choice;
        } else {
            circles_.push_back(choice);
        }
    }
    if (search_.Stopped()) {
        return std::nullopt;
    }
    // Nothing the search proposes is left but circles: before them, any
    // other move the game takes, from the tallest column to the shortest,
    // whatever the history says.
    if (!lastResortQueued_) {
        lastResortQueued_ = true;
        std::vector<Choice> others;
        for (const SearchDecision& escape :
             EscapeMoves(grid_, shape_, {}, refused_, SearchStrategy::Classic, scratch_, kMaxColumns * kMaxColumns)) {
            if (std::find(searched_.begin(), searched_.end(), escape.Move()) != searched_.end()) {
                continue;  // offered already, or kept back as a circle or doomed
            }
            Choice choice = Predict(escape);
            (choice.circle ? circles_ : others).push_back(choice);
        }
        // Of the circles, the one back to the board seen longest ago first:
        // the circle then runs as long as it can (a lone piece visits every
        // column) before any board comes back a second time.
        std::stable_sort(circles_.begin(), circles_.end(), [this](const Choice& a, const Choice& b) {
            return memory_.SeenOrder(a.boardAfter) < memory_.SeenOrder(b.boardAfter);
        });
        circles_.insert(circles_.begin(), others.begin(), others.end());
    }
    if (nextCircle_ < circles_.size()) {
        return circles_[nextCircle_++];
    }
    if (nextDoomed_ < doomed_.size()) {
        return doomed_[nextDoomed_++];
    }
    return std::nullopt;
}

Choice MoveChooser::Predict(const SearchDecision& decision) {
    using namespace grid_rules;
    Choice choice;
    choice.decision = decision;
    Grid after = grid_;
    Cell& source = after[decision.source.row][decision.source.column];
    if (decision.bonusPause > 0) {
        // A pair move: the two partners vanish together.
        source.ResetContent();
        after[decision.target.row][decision.target.column].ResetContent();
        Resolve(shape_, after, scratch_);
    } else {
        scratch_.group.clear();
        if (source.kind == PieceKind::Bubble) {
            scratch_.group.push_back(&source);
        } else {
            SameKindGroup(shape_, after, source, scratch_.group);
        }
        const CellList group = scratch_.group;
        MoveMetrics metrics;
        Cell* landing = FirstEmpty(after, decision.target.column);
        SimulateMove(shape_, after, source, group, landing, metrics, scratch_);
    }
    // Only pieces that leave the board make the boards before unreachable:
    // a landing group of bubbles or pair pieces as large as a clearing group
    // clears nothing.
    choice.clears = PieceCount(shape_, after) < PieceCount(shape_, grid_);
    choice.boardAfter = GridHash(shape_, after);
    choice.circle = memory_.Seen(choice.boardAfter);
    return choice;
}

}  // namespace quibblo
