/*
 * Holds the grid of pieces and the rules for grouping, clearing and refilling it. Removal and
 * closing up are separate steps: RemoveClearingGroups leaves gaps, and CloseUp must run before
 * Height or PushRowFromTop can be relied on. Group and BubbleChain only read the grid and share
 * the same four neighbour steps.
 */
#include "sim/Well.h"

#include <algorithm>

namespace quibblo::sim {
namespace {

bool Contains(const std::vector<CellPos>& list, CellPos p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Up, left, right, down: this order decides the order of the cells Group returns.
constexpr std::array<CellPos, 4> kSteps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

}  // namespace

// Clamping the columns keeps loops over columns_ inside the fixed-size array.
Well::Well(int columns, int minGroup) : columns_(std::clamp(columns, 1, geo::kMaxColumns)), minGroup_(minGroup) {}

bool Well::InBounds(int row, int column) const {
    return row >= 0 && row < geo::kRows && column >= 0 && column < columns_;
}

int Well::Height(int column) const {
    int h = 0;
    // Stops at the first empty cell, so pieces below a gap are not counted.
    while (h < geo::kRows && cells_[h][column].kind != Kind::Empty) {
        ++h;
    }
    return h;
}

int Well::PieceCount() const {
    int n = 0;
    for (int r = 0; r < geo::kRows; ++r) {
        n += RowCount(r);
    }
    return n;
}

int Well::RowCount(int row) const {
    int n = 0;
    for (int k = 0; k < columns_; ++k) {
        n += cells_[row][k].kind != Kind::Empty ? 1 : 0;
    }
    return n;
}

std::vector<CellPos> Well::Group(CellPos start) const {
    std::vector<CellPos> group;
    if (!InBounds(start.row, start.column) || At(start.row, start.column).kind == Kind::Empty) {
        return group;
    }
    const Kind kind = At(start.row, start.column).kind;
    // An explicit stack of (cell, next direction) keeps the recursive
    // depth-first order without recursion.
    std::vector<std::pair<CellPos, int>> stack{{start, 0}};
    group.push_back(start);
    while (!stack.empty()) {
        auto& [cell, next] = stack.back();
        if (next == 4) {
            stack.pop_back();
            continue;
        }
        const CellPos n{cell.row + kSteps[next].row, cell.column + kSteps[next].column};
        // Advance before pushing: push_back may reallocate the stack and leave cell and next
        // dangling. A 2 x 2 block started at (0, 0) yields (0, 0), (0, 1), (1, 1), (1, 0).
        ++next;
        if (InBounds(n.row, n.column) && At(n.row, n.column).kind == kind && !Contains(group, n)) {
            group.push_back(n);
            stack.push_back({n, 0});
        }
    }
    return group;
}

void Well::CloseUp() {
    for (int k = 0; k < columns_; ++k) {
        int write = 0;
        for (int r = 0; r < geo::kRows; ++r) {
            if (cells_[r][k].kind != Kind::Empty) {
                // The write row never passes the read row, so no unread piece is overwritten.
                // Pieces in rows 0 and 2 end in rows 0 and 1, and the rest is emptied.
                cells_[write++][k] = cells_[r][k];
            }
        }
        for (int r = write; r < geo::kRows; ++r) {
            cells_[r][k] = Piece{};
        }
    }
}

// Adds to chain without clearing it, so calls for several group members collect each bubble once.
// The start cell itself is not added.
void Well::BubbleChain(CellPos start, std::vector<CellPos>& chain) const {
    std::vector<CellPos> todo{start};
    while (!todo.empty()) {
        const CellPos c = todo.back();
        todo.pop_back();
        for (const CellPos& s : kSteps) {
            const CellPos n{c.row + s.row, c.column + s.column};
            if (InBounds(n.row, n.column) && At(n.row, n.column).kind == Kind::Bubble && !Contains(chain, n)) {
                chain.push_back(n);
                todo.push_back(n);
            }
        }
    }
}

ClearPass Well::RemoveClearingGroups() {
    ClearPass pass;
    for (int r = 0; r < geo::kRows; ++r) {
        for (int k = 0; k < columns_; ++k) {
            if (!IsPlain(At(r, k).kind)) {
                continue;
            }
            const std::vector<CellPos> group = Group({r, k});
            if (static_cast<int>(group.size()) < minGroup_) {
                continue;
            }
            std::vector<CellPos> bubbles;
            for (const CellPos& m : group) {
                BubbleChain(m, bubbles);
            }
            for (const CellPos& m : group) {
                pass.marked += At(m.row, m.column).marked ? 1 : 0;
                // Emptying cells during the scan keeps a group from being found again, and a
                // bubble between two clearing groups counts for the first one scanned. The marked
                // flag must be read before this reset.
                At(m.row, m.column) = Piece{};
                pass.cleared.push_back(m);
            }
            for (const CellPos& b : bubbles) {
                At(b.row, b.column) = Piece{};
                pass.cleared.push_back(b);
            }
            pass.groupPieces += static_cast<int>(group.size());
            pass.bubbles += static_cast<int>(bubbles.size());
        }
    }
    return pass;
}

bool Well::PushRowFromTop(const std::vector<Piece>& row) {
    // Every column is checked before any is shifted, so a refusal leaves the well untouched.
    for (int k = 0; k < columns_; ++k) {
        if (Height(k) == geo::kRows) {
            return false;
        }
    }
    for (int k = 0; k < columns_; ++k) {
        // Works from the last row upwards so that each piece is copied before its cell is
        // overwritten.
        for (int r = geo::kRows - 1; r > 0; --r) {
            cells_[r][k] = cells_[r - 1][k];
        }
        cells_[0][k] = k < static_cast<int>(row.size()) ? row[k] : Piece{};
    }
    // If row is shorter than the well, the remaining columns got an empty top cell; closing up
    // moves their pieces back.
    CloseUp();
    return true;
}

}  // namespace quibblo::sim
