#pragma once

#include <cstdint>

namespace quibblo {

// The measurements of one simulated move, by which candidate moves compare.
struct MoveMetrics {
    std::int32_t cleared = 0;  // pieces counted by the cascade; else the landing group's size
    std::int32_t height = 0;   // pieces in the tallest column; rows as soon as one column is full
    std::int32_t spread = 0;   // distinct columns spanned by the landing group before clearing
    bool markedHit = false;    // a marked piece cleared, or the uncleared landing group holds one
    std::int32_t bubbles = 0;  // bubble runs counted by the cascade

    friend bool operator==(const MoveMetrics&, const MoveMetrics&) = default;
};

}  // namespace quibblo
