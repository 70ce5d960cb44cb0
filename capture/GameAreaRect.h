#pragma once

#include "platform/Geometry.h"

namespace quibblo {

// The screen rectangle (right and bottom excluded) that a board read
// captures: from the game area's capture offset (x = 95) and its top row, through
// 45 pixels beyond the window's right edge, down to 20 pixels above its
// bottom edge. outer is the window's outer rectangle in screen coordinates,
// anchor the game anchor in window coordinates.
platform::Rect GameAreaRect(const platform::Rect& outer, platform::Point anchor);

}  // namespace quibblo
