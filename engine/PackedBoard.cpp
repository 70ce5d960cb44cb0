/*
 * Simulates moves and new rows on a board of one byte per cell, its columns kept without gaps from
 * row 0 and heights_ counting the filled cells. Unless a pair leaves, Play and PushRow change
 * cells and then tell Cascade from which row each column changed; Cascade clears groups, calls
 * Settle and repeats until a pass finds nothing. Play works on the caller's copy, PushRow and
 * Resolve on the board itself. FromGrid packs but clears nothing, so a grid that may still hold a
 * clearing group needs Resolve before Play.
 */
#include "engine/PackedBoard.h"

#include <algorithm>

#include "engine/SpecialPairs.h"

namespace quibblo {

namespace {

constexpr int kPiecePoints = 10;
constexpr int kBubblePoints = 20;
constexpr int kMarkedPoints = 100;

// Enough for each scratch array: a walk marks a cell as it pushes it, so no cell is pushed twice.
constexpr int kCells = kRows * kMaxColumns;

// A cell as one number, and the set of cells met by a walk.
// Left uninitialised in the walks' scratch arrays, which are only read
// where written: zeroing them cost more than the walks themselves.
struct Spot {
    std::int8_t row;
    std::int8_t column;
};
struct WalkStep {
    Spot spot;
    int next;  // the next direction to try
};

class CellMarks {
public:
    bool Test(int row, int column) const { return (columns_[static_cast<std::size_t>(column)] >> row) & 1U; }
    void Set(int row, int column) {
        // One bit per row in a 16-bit word, so kRows must not exceed 16.
        columns_[static_cast<std::size_t>(column)] |= static_cast<std::uint16_t>(1U << row);
    }

private:
    std::array<std::uint16_t, kMaxColumns> columns_{};
};

// Keeps the smaller of first and row.
void Lower(std::uint8_t& first, int row) { first = std::min(first, static_cast<std::uint8_t>(row)); }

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
            // Gaps close here: pieces at grid rows 0, 2 and 3 land in rows 0, 1 and 2, and the
            // height becomes 3.
            board.At(height++, k) = Encode(cell.kind, cell.marked, cell.pinned);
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

int PackedBoard::TallestHeight() const {
    int tallest = 0;
    for (int k = 0; k < columns_; ++k) {
        tallest = std::max(tallest, Height(k));
    }
    return tallest;
}

std::uint64_t PackedBoard::Hash() const {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (int k = 0; k < columns_; ++k) {
        for (int r = 0; r < Height(k); ++r) {
            hash = (hash ^ At(r, k)) * 0x100000001B3ULL;
        }
        // Ends the column with a value no encoded piece has. Without it, moving the last piece of
        // column 0 to an empty column 1 would leave the hash unchanged. The smallest clearing size
        // is not hashed.
        hash = (hash ^ 0xFF) * 0x100000001B3ULL;
    }
    return hash;
}

// Zero-filled rows mark every column as changed from row 0, so the whole board is looked at.
void PackedBoard::Resolve() { Cascade(ChangedRows{}); }

PackedBoard::ColumnSet PackedBoard::ColumnsOf(const ChangedRows& changed) {
    ColumnSet columns = 0;
    for (int k = 0; k < kMaxColumns; ++k) {
        if (changed[static_cast<std::size_t>(k)] < kRows) {
            columns |= Only(k);
        }
    }
    return columns;
}

void PackedBoard::Settle(ColumnSet columns) {
    for (int k = 0; k < columns_; ++k) {
        if ((columns & Only(k)) == 0) {
            continue;
        }
        int write = 0;
        for (int r = 0; r < kRows; ++r) {
            const std::uint8_t cell = At(r, k);
            if (cell != 0) {
                // Emptied before the write, because write may equal r: a piece already in place is
                // then put straight back.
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
    // The height test must come before PinnedAt, which would otherwise read row -1 of an empty
    // column.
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
        // Tested before the group walk and the room check: only the two end pieces leave, whatever
        // same-kind neighbours they have, and a full target column is no obstacle.
        const std::int32_t pause = SpecialPairPause(kind, KindAt(targetHeight - 1, to), fishPairEnabled);
        if (pause > 0) {
            move.targetRow = targetHeight - 1;
            move.pairPause = pause;
            // Both leave from the end of their columns: nothing else moves,
            // so nothing can clear.
            after.At(move.sourceRow, from) = 0;
            after.At(move.targetRow, to) = 0;
            after.heights_[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(move.sourceRow);
            after.heights_[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(move.targetRow);
            move.points = pause;
            return true;
        }
    }
    // The moving group in the game's depth-first order: a bubble alone.
    std::array<Spot, kCells> group;
    int members = 0;
    CellMarks seen;
    if (kind == PieceKind::Bubble) {
        group[members++] = Spot{static_cast<std::int8_t>(move.sourceRow), static_cast<std::int8_t>(from)};
    } else {
        // An explicit stack of (cell, next direction) walks the cells in the
        // order a recursive walk would.
        std::array<WalkStep, kCells> stack;
        int depth = 0;
        const Spot start{static_cast<std::int8_t>(move.sourceRow), static_cast<std::int8_t>(from)};
        stack[depth++] = {start, 0};
        seen.Set(start.row, start.column);
        group[members++] = start;
        while (depth > 0) {
            // A reference into the stack, so the advanced direction is kept and the walk resumes
            // with the next neighbour when it comes back to this cell.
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
    // Refused when the group does not fit or already includes the target's last piece. Members
    // standing in the target column count as landing too, and the cells they leave make no room. A
    // bubble leaves seen empty, so only the room check can refuse it.
    if (targetHeight + members > kRows || (targetHeight > 0 && seen.Test(targetHeight - 1, to))) {
        return false;
    }
    move.targetRow = targetHeight;
    // The group lands from targetHeight on; below where a member left, the
    // pieces of its column move up.
    ChangedRows changed = NothingChanged();
    changed[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(targetHeight);
    for (int i = 0; i < members; ++i) {
        const Spot member = group[static_cast<std::size_t>(i)];
        // Landing rows start beyond the target's last piece, so they never overlap a member's old
        // cell. With height 3 and two members, the picked piece lands in row 3 and the other in
        // row 4.
        after.At(targetHeight + i, to) = At(member.row, member.column);
        after.At(member.row, member.column) = 0;
        Lower(changed[static_cast<std::size_t>(member.column)], member.row);
    }
    // Must run before Cascade, which loops up to heights_, and those still hold the values from
    // before the move. The target column is included, since its height is below kRows here.
    after.Settle(ColumnsOf(changed));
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

bool PackedBoard::PushRow(const Row& row, int& points) {
    // One full column refuses the row for all, before any cell or points is touched.
    if (TallestHeight() >= kRows) {
        return false;
    }
    for (int k = 0; k < columns_; ++k) {
        Column& column = cells_[static_cast<std::size_t>(k)];
        // Copies from the far end because source and destination overlap. The last cell is
        // overwritten, which loses nothing as no column is full.
        std::copy_backward(column.begin(), column.end() - 1, column.end());
        column[0] = row[static_cast<std::size_t>(k)];
        // Grows whatever the row holds, so row needs a piece for every column in use.
        ++heights_[static_cast<std::size_t>(k)];
    }
    points = Cascade(ChangedRows{});
    return true;
}

int PackedBoard::Cascade(ChangedRows changed) {
    int points = 0;
    std::array<Spot, kCells> stack;
    std::array<Spot, kCells> group;
    for (int pass = 1;; ++pass) {
        // Every group of the settled board that is large enough clears in
        // this pass, with the bubbles chained to it; removing one group
        // changes no other. A group without a changed piece is as it was
        // when nothing cleared, so it is not looked at.
        CellMarks visited;
        CellMarks cleared;
        ColumnSet clearedColumns = 0;
        ChangedRows next = NothingChanged();
        for (int k = 0; k < columns_; ++k) {
            // Only the starting cells are limited to changed rows; the walk itself goes anywhere,
            // so a group reaching into unchanged cells is still counted whole.
            for (int r = changed[static_cast<std::size_t>(k)]; r < Height(k); ++r) {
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
                    // Takes the newest cell first; unlike in Play, the order of members does not
                    // matter here.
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
                // Its cells stay visited, so a group that is too small is not walked again in this
                // pass.
                if (members < minGroup_) {
                    continue;
                }
                for (int i = 0; i < members; ++i) {
                    const Spot member = group[static_cast<std::size_t>(i)];
                    cleared.Set(member.row, member.column);
                    clearedColumns |= Only(member.column);
                    // Pieces beyond the first cleared row will shift, so the next pass starts
                    // looking there.
                    Lower(next[static_cast<std::size_t>(member.column)], member.row);
                    // Only this part grows with the pass: three pieces cleared in pass 2, one of
                    // them marked, with one chained bubble, give 3 * 20 + 100 + 20 = 180.
                    points += kPiecePoints * pass;
                    if (MarkedAt(member.row, member.column)) {
                        points += kMarkedPoints;
                    }
                    // The bubbles chained to this member.
                    int chain = 0;
                    // The group walk has left stack empty, so the chain can reuse it.
                    stack[static_cast<std::size_t>(chain++)] = member;
                    while (chain > 0) {
                        const Spot at = stack[static_cast<std::size_t>(--chain)];
                        for (const Spot& step : kSteps) {
                            const int nr = at.row + step.row;
                            const int nk = at.column + step.column;
                            // The cleared test keeps a bubble that touches two members, or two
                            // groups, from scoring twice.
                            if (Occupied(nr, nk) && KindAt(nr, nk) == PieceKind::Bubble && !cleared.Test(nr, nk)) {
                                cleared.Set(nr, nk);
                                clearedColumns |= Only(nk);
                                Lower(next[static_cast<std::size_t>(nk)], nr);
                                points += kBubblePoints;
                                stack[static_cast<std::size_t>(chain++)] =
                                    Spot{static_cast<std::int8_t>(nr), static_cast<std::int8_t>(nk)};
                            }
                        }
                    }
                }
            }
        }
        // The loop always gets here, as each pass that goes on removes at least one piece.
        if (clearedColumns == 0) {
            return points;
        }
        for (int k = 0; k < columns_; ++k) {
            for (int r = 0; r < Height(k); ++r) {
                if (cleared.Test(r, k)) {
                    // Emptied only after the whole scan, so that every group and bubble chain of
                    // the pass is found on the same board.
                    At(r, k) = 0;
                }
            }
        }
        Settle(clearedColumns);
        changed = next;
    }
}

}  // namespace quibblo
