#pragma once

#include <array>
#include <cstdint>

#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/PieceKind.h"

namespace quibblo {

// What one move did, as the game scores it.
struct PackedMove {
    int from = 0;
    int to = 0;
    int sourceRow = 0;  // the piece picked up
    int targetRow = 0;  // the landing cell, or the partner piece of a pair
    std::int32_t pairPause = 0;
    int points = 0;  // pair bonus, cleared pieces times their pass, bubbles, marked pieces
};

// A board in a small, flat form for a search that simulates thousands of
// moves: one byte per cell (kind, marker, pin), column by column, every
// column settled towards row 0. The rules are the game's: a move picks up
// the bottom piece's same-kind group (a bubble alone) and stacks it, in
// depth-first order, into another column; a pair piece dropped on its
// partner takes both away; then every plain group of at least the smallest
// clearing size leaves with the bubbles chained to it, the columns settle,
// and so on until nothing more clears.
class PackedBoard {
public:
    // One cell as the board keeps it.
    static constexpr std::uint8_t Encode(PieceKind kind, bool marked, bool pinned) {
        return static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) | (marked ? kMarked : 0) |
                                         (pinned ? kPinned : 0));
    }
    // A new row: the piece each column gets at its top, encoded.
    using Row = std::array<std::uint8_t, kMaxColumns>;

    static PackedBoard FromGrid(const grid_rules::GridShape& shape, const Grid& grid);

    int Columns() const { return columns_; }
    int Height(int column) const { return heights_[static_cast<std::size_t>(column)]; }
    // The kind of an encoded cell.
    static constexpr PieceKind KindOf(std::uint8_t cell) { return static_cast<PieceKind>(cell & kKindMask); }
    // The cells of a column, row 0 first, encoded; Height(column) of them hold pieces.
    const std::array<std::uint8_t, kRows>& ColumnCells(int column) const {
        return cells_[static_cast<std::size_t>(column)];
    }
    PieceKind KindAt(int row, int column) const { return static_cast<PieceKind>(At(row, column) & kKindMask); }
    bool MarkedAt(int row, int column) const { return (At(row, column) & kMarked) != 0; }
    bool PinnedAt(int row, int column) const { return (At(row, column) & kPinned) != 0; }
    int PieceCount() const;
    int TallestHeight() const;
    std::uint64_t Hash() const;

    // Clears and settles until no group is left that clears, as the game
    // leaves every board it shows.
    void Resolve();
    // Plays the move from column from to column to on after (a copy of this
    // board) as the game would; false, with after undefined, when the game
    // refuses it. The fish pair counts only when fishPairEnabled. The board
    // must be resolved: only groups that reach into a column the move
    // changed are looked at.
    bool Play(int from, int to, bool fishPairEnabled, PackedBoard& after, PackedMove& move) const;
    // Whether the game takes any move on this resolved board.
    bool HasMove(bool fishPairEnabled) const;
    // The game's new row: every column takes row's piece at its top, then
    // whatever clears leaves, as after a move; the points. False, with the
    // board unchanged, when a column is full: the game is lost.
    bool PushRow(const Row& row, int& points);

private:
    static constexpr std::uint8_t kKindMask = 0x0F;
    static constexpr std::uint8_t kMarked = 0x10;
    static constexpr std::uint8_t kPinned = 0x20;
    using Column = std::array<std::uint8_t, kRows>;

    std::uint8_t At(int row, int column) const {
        return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    std::uint8_t& At(int row, int column) {
        return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    bool Occupied(int row, int column) const {
        return row >= 0 && row < kRows && column >= 0 && column < columns_ && At(row, column) != 0;
    }
    // A set of columns, one bit each.
    using ColumnSet = std::uint16_t;
    static constexpr ColumnSet Only(int column) { return static_cast<ColumnSet>(1U << column); }

    // Per column, the first row from which pieces may have changed since
    // the board was last resolved; kRows where none did.
    using ChangedRows = std::array<std::uint8_t, kMaxColumns>;
    static constexpr ChangedRows NothingChanged() {
        ChangedRows rows{};
        rows.fill(kRows);
        return rows;
    }
    static ColumnSet ColumnsOf(const ChangedRows& changed);

    // Lets the pieces of the given columns settle towards row 0.
    void Settle(ColumnSet columns);
    // Clears every group that clears, settles, and repeats; the points.
    // Only a group with a changed piece can have grown since the board was
    // last resolved, so only those are looked at.
    int Cascade(ChangedRows changed);

    std::array<Column, kMaxColumns> cells_{};
    std::array<std::uint8_t, kMaxColumns> heights_{};
    int columns_ = 0;
    int minGroup_ = 0;
};

}  // namespace quibblo
