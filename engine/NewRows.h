#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layout.h"
#include "engine/PackedBoard.h"

namespace quibblo {

// How the game deals each piece of a new row, in percent: a bubble, else one
// of the six pair pieces, else one of the layout's plain colours; a plain
// piece is marked, else (from layout 2 on) pinned.
inline constexpr int kNewRowBubblePercent = 5;
inline constexpr int kNewRowPairPercent = 3;
inline constexpr int kNewRowMarkedPercent = 6;
inline constexpr int kNewRowPinnedPercent = 4;
inline constexpr int kFirstLayoutWithPinnedPieces = 2;

// The most moves until the next row that the game's next-row counter shows:
// one light per move.
inline constexpr int kNextRowCounterLights = 7;

// The fewest moves between two new rows at any level; after a row, the
// next is assumed to come this soon.
inline constexpr int kShortestRowRhythm = 3;

// count rows dealt as the game deals them on the layout, drawn from seed:
// the same seed gives the same rows, on every platform.
std::vector<PackedBoard::Row> DealRows(const Layout& layout, std::uint64_t seed, int count);

}  // namespace quibblo
