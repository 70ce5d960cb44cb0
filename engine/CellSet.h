#pragma once

#include "engine/Cell.h"

namespace quibblo {

// A snapshot of a group. Membership compares serial numbers, so a set filled
// from one grid answers for the cell at the same position of another grid.
class CellSet {
public:
    // Replaces the members with the given cells, keeping their order.
    void Fill(const CellList& cells) { members = cells; }
    bool Contains(const Cell& cell) const;

    CellList members;
};

}  // namespace quibblo
