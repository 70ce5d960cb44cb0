#include "engine/PackedBoard.h"

#include "engine/SpecialPairs.h"

namespace quibblo {

namespace {

constexpr int kPiecePoints = 10;
constexpr int kBubblePoints = 20;
constexpr int kMarkedPoints = 100;

constexpr int kCells = kRows * kMaxColumns;

// A cell as one number, and the set of cells met by a walk.
struct Spot {
    std::int8_t row = 0;
    std::int8_t column = 0;
};

class CellMarks {
public:
    bool Test(int row, int column) const { return (columns_[static_cast<std::size_t>(column)] >> row) & 1U; }
    void Set(int row, int column) {
        columns_[static_cast<std::size_t>(column)] |= static_cast<std::uint16_t>(1U << row);
    }

private:
    std::array<std::uint16_t, kMaxColumns> columns_{};
};

// Neighbours in the order the game visits them: above, left, right, below.
constexpr std::array<Spot, 4> kSteps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

}  // namespace

PackedBoard PackedBoard::FromGrid(const grid_rules::GridShape& shape, const Grid& grid) {
    PackedBoard board;
    board.columns_ = shape.columns;
    board.minGroup_ = shape.minGroup;
    for (int k = 0; k < shape.columns; ++k) {
        int height = 0;
        for (int r = 0; r < kRows; ++r) {
            const Cell& cell = grid[r][k];
            if (cell.kind == PieceKind::Empty) {
                continue;
            }
            board.At(height++, k) = static_cast<std::uint8_t>(
                static_cast<std::uint8_t>(cell.kind) | (cell.marked ? kMarked : 0) | (cell.pinned ? kPinned : 0));
        }
        board.heights_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(height);
    }
    return board;
}

int PackedBoard::PieceCount() const {
    int count = 0;
    for (int k = 0; k < columns_; ++k) {
        count += Height(k);
    }
    return count;
}

std::uint64_t PackedBoard::Hash() const {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (int k = 0; k < columns_; ++k) {
        for (int r = 0; r < Height(k); ++r) {
            hash = (hash ^ At(r, k)) * 0x100000001B3ULL;
        }
        hash = (hash ^ 0xFF) * 0x100000001B3ULL;
    }
    return hash;
}

void PackedBoard::Resolve() { Cascade(static_cast<ColumnSet>(~0U)); }

void PackedBoard::Settle(ColumnSet columns) {
    for (int k = 0; k < columns_; ++k) {
        if ((columns & Only(k)) == 0) {
            continue;
        }
        int write = 0;
        for (int r = 0; r < kRows; ++r) {
            const std::uint8_t cell = At(r, k);
            if (cell != 0) {
                At(r, k) = 0;
                At(write++, k) = cell;
            }
        }
        heights_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(write);
    }
}

bool PackedBoard::Play(int from, int to, bool fishPairEnabled, PackedBoard& after, PackedMove& move) const {
    const int sourceHeight = Height(from);
    const int targetHeight = Height(to);
    if (from == to || sourceHeight == 0 || PinnedAt(sourceHeight - 1, from)) {
        return false;
    }
    move = PackedMove{};
    move.from = from;
    move.to = to;
    move.sourceRow = sourceHeight - 1;
    const PieceKind kind = KindAt(move.sourceRow, from);
    after = *this;
    if (targetHeight > 0) {
        const std::int32_t pause = SpecialPairPause(kind, KindAt(targetHeight - 1, to), fishPairEnabled);
        if (pause > 0) {
            move.targetRow = targetHeight - 1;
            move.pairPause = pause;
            after.At(move.sourceRow, from) = 0;
            after.At(move.targetRow, to) = 0;
            after.Settle(Only(from) | Only(to));
            move.points = pause + after.Cascade(Only(from) | Only(to));
            return true;
        }
    }
    // The moving group in the game's depth-first order: a bubble alone.
    std::array<Spot, kCells> group{};
    int members = 0;
    CellMarks seen;
    if (kind == PieceKind::Bubble) {
        group[members++] = Spot{static_cast<std::int8_t>(move.sourceRow), static_cast<std::int8_t>(from)};
    } else {
        // An explicit stack of (cell, next direction) walks the cells in the
        // order a recursive walk would.
        std::array<std::pair<Spot, int>, kCells> stack{};
        int depth = 0;
        const Spot start{static_cast<std::int8_t>(move.sourceRow), static_cast<std::int8_t>(from)};
        stack[depth++] = {start, 0};
        seen.Set(start.row, start.column);
        group[members++] = start;
        while (depth > 0) {
            auto& [spot, next] = stack[static_cast<std::size_t>(depth - 1)];
            if (next == 4) {
                --depth;
                continue;
            }
            const int r = spot.row + kSteps[static_cast<std::size_t>(next)].row;
            const int k = spot.column + kSteps[static_cast<std::size_t>(next)].column;
            ++next;
            if (Occupied(r, k) && KindAt(r, k) == kind && !seen.Test(r, k)) {
                seen.Set(r, k);
                const Spot member{static_cast<std::int8_t>(r), static_cast<std::int8_t>(k)};
                group[members++] = member;
                stack[depth++] = {member, 0};
            }
        }
    }
    if (targetHeight + members > kRows || (targetHeight > 0 && seen.Test(targetHeight - 1, to))) {
        return false;
    }
    move.targetRow = targetHeight;
    ColumnSet changed = Only(to);
    for (int i = 0; i < members; ++i) {
        const Spot member = group[static_cast<std::size_t>(i)];
        after.At(targetHeight + i, to) = At(member.row, member.column);
        after.At(member.row, member.column) = 0;
        changed |= Only(member.column);
    }
    after.Settle(changed);
    move.points = after.Cascade(changed);
    return true;
}

bool PackedBoard::HasMove(bool fishPairEnabled) const {
    PackedBoard after;
    PackedMove move;
    for (int from = 0; from < columns_; ++from) {
        for (int to = 0; to < columns_; ++to) {
            if (Play(from, to, fishPairEnabled, after, move)) {
                return true;
            }
        }
    }
    return false;
}

int PackedBoard::Cascade(ColumnSet changed) {
    int points = 0;
    std::array<Spot, kCells> stack{};
    std::array<Spot, kCells> group{};
    for (int pass = 1;; ++pass) {
        // Every group of the settled board that is large enough clears in
        // this pass, with the bubbles chained to it; removing one group
        // changes no other. A group with no piece in a changed column is
        // as it was when nothing cleared, so it is not looked at.
        CellMarks visited;
        CellMarks cleared;
        ColumnSet clearedColumns = 0;
        for (int k = 0; k < columns_; ++k) {
            if ((changed & Only(k)) == 0) {
                continue;
            }
            for (int r = 0; r < Height(k); ++r) {
                const PieceKind kind = KindAt(r, k);
                if (visited.Test(r, k) || !IsPlainKind(kind)) {
                    continue;
                }
                int members = 0;
                int depth = 0;
                stack[static_cast<std::size_t>(depth++)] =
                    Spot{static_cast<std::int8_t>(r), static_cast<std::int8_t>(k)};
                visited.Set(r, k);
                while (depth > 0) {
                    const Spot spot = stack[static_cast<std::size_t>(--depth)];
                    group[static_cast<std::size_t>(members++)] = spot;
                    for (const Spot& step : kSteps) {
                        const int nr = spot.row + step.row;
                        const int nk = spot.column + step.column;
                        if (Occupied(nr, nk) && KindAt(nr, nk) == kind && !visited.Test(nr, nk)) {
                            visited.Set(nr, nk);
                            stack[static_cast<std::size_t>(depth++)] =
                                Spot{static_cast<std::int8_t>(nr), static_cast<std::int8_t>(nk)};
                        }
                    }
                }
                if (members < minGroup_) {
                    continue;
                }
                for (int i = 0; i < members; ++i) {
                    const Spot member = group[static_cast<std::size_t>(i)];
                    cleared.Set(member.row, member.column);
                    clearedColumns |= Only(member.column);
                    points += kPiecePoints * pass;
                    if (MarkedAt(member.row, member.column)) {
                        points += kMarkedPoints;
                    }
                    // The bubbles chained to this member.
                    int chain = 0;
                    stack[static_cast<std::size_t>(chain++)] = member;
                    while (chain > 0) {
                        const Spot at = stack[static_cast<std::size_t>(--chain)];
                        for (const Spot& step : kSteps) {
                            const int nr = at.row + step.row;
                            const int nk = at.column + step.column;
                            if (Occupied(nr, nk) && KindAt(nr, nk) == PieceKind::Bubble && !cleared.Test(nr, nk)) {
                                cleared.Set(nr, nk);
                                clearedColumns |= Only(nk);
                                points += kBubblePoints;
                                stack[static_cast<std::size_t>(chain++)] =
                                    Spot{static_cast<std::int8_t>(nr), static_cast<std::int8_t>(nk)};
                            }
                        }
                    }
                }
            }
        }
        if (clearedColumns == 0) {
            return points;
        }
        for (int k = 0; k < columns_; ++k) {
            for (int r = 0; r < Height(k); ++r) {
                if (cleared.Test(r, k)) {
                    At(r, k) = 0;
                }
            }
        }
        Settle(clearedColumns);
        changed = clearedColumns;
    }
}

}  // namespace quibblo
