#pragma once

#include "capture/ColourValue.h"
#include "capture/PixelBuffer.h"

namespace quibblo {

// The comparisons the screen handler and the board reader make at fixed
// points of a capture. Templates are compared with the template limit.

// Compares bitmap resource id, loaded once (ResourcePixelBuffer), at (x, y)
// of image; a resource that cannot be loaded never matches.
bool MatchResourceAt(int id, const PixelBuffer& image, int x, int y, ColourValue transparent);

// Compares a template already held in memory at (x, y) of image.
bool MatchBitmapAt(const PixelBuffer& templateBitmap, const PixelBuffer& image, int x, int y, ColourValue transparent);

// True when the pixel at (x, y) is within the three-pixel limit of first, the
// one to its right (x + 1, y) within it of second, and the one above it
// (x, y - 1) within it of third.
bool MatchColourTriple(ColourValue first, ColourValue second, ColourValue third, const PixelBuffer& image, int x,
                       int y);

}  // namespace quibblo
