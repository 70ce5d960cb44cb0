#pragma once

#include "engine/GameMapping.h"
#include "platform/Geometry.h"

namespace quibblo {

// The screen rectangle (right and bottom excluded) that a board read
// captures: from the game area's capture offset (x = 95) and its top row,
// through 45 pixels beyond the window's right edge, down to 20 pixels above
// its bottom edge. outer is the window's outer rectangle in screen
// coordinates, mapping where the game area lies in the window. Above 100 %
// the rectangle starts a few pixels further left, so that the pixels at the
// capture offset can be read back (ScaledGameArea).
platform::Rect GameAreaRect(const platform::Rect& outer, const GameMapping& mapping);

// The game area's origin in a capture of GameAreaRect: the capture starts at
// the screen's edge when the rectangle begins off it.
platform::Point GameOriginInCapture(const platform::Rect& outer, const GameMapping& mapping,
                                    const platform::Rect& captureRect);

}  // namespace quibblo
