#pragma once

#include "platform/Geometry.h"

namespace quibblo::game_geometry {

// Where things are in the game area, in game-area pixels: the origin is the
// game area's top-left corner. Recognition, move execution and the tools
// all place the game by these; the column lefts of each layout are in
// engine/Layout.h.

// The game area's size.
inline constexpr platform::Size kAreaSize{700, 500};
// The centre of the anchor picture that locates the game area on the screen.
inline constexpr platform::Point kAnchor{556, 30};
// Cells are square and this far apart, both ways.
inline constexpr int kCellPitch = 35;
// The y of row 0's top edge.
inline constexpr int kGridTop = 2;
// The board capture starts this far right of the game area's left edge.
inline constexpr int kCaptureOffsetX = 95;

// The game-area y of row r's top edge.
constexpr int RowTop(int r) { return kGridTop + kCellPitch * r; }

}  // namespace quibblo::game_geometry
