#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/Grid.h"

namespace quibblo::grid_rules {

struct GridShape;

// Every same-kind group of a grid, found in one sweep: each occupied cell
// gets the number of its group, and each group lists its members. A clearing
// pass labels the grid once and then looks groups up instead of flood-filling
// from every cell.
//
// Removing whole groups (and whole Bubble chains) leaves the other groups as
// they were, so the labels stay valid for the cells still occupied until the
// pieces settle.
class GroupLabels {
public:
    static constexpr int kNone = -1;

    void Label(const GridShape& shape, Grid& grid);

    // The group of the cell at (row, column) as labelled; kNone for a cell
    // that was empty.
    int GroupOf(int row, int column) const { return labels_[row][column]; }
    std::span<Cell* const> Members(int group) const {
        const auto first = static_cast<std::size_t>(starts_[static_cast<std::size_t>(group)]);
        const auto last = static_cast<std::size_t>(starts_[static_cast<std::size_t>(group) + 1]);
        return std::span<Cell* const>(members_.data() + first, last - first);
    }

private:
    static constexpr std::size_t kCells = static_cast<std::size_t>(kRows) * kMaxColumns;

    std::array<std::array<std::int16_t, kMaxColumns>, kRows> labels_{};
    // Group g's members are members_[starts_[g]] up to members_[starts_[g + 1]].
    std::array<std::int16_t, kCells + 1> starts_{};
    std::array<Cell*, kCells> members_{};
};

}  // namespace quibblo::grid_rules
