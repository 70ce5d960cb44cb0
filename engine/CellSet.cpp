/*
 * Scans the members by serial, so their cells must still exist then.
 */
#include "engine/CellSet.h"

#include <algorithm>

namespace quibblo {

bool CellSet::Contains(const Cell& cell) const {
    return std::any_of(members.begin(), members.end(), [&cell](const Cell* member) { return member->SameCell(cell); });
}

}  // namespace quibblo
