#pragma once

#include "capture/ColourValue.h"
#include "capture/PixelBuffer.h"
#include "capture/PixelSource.h"

namespace quibblo {

// The comparisons the screen handler and the board reader make at fixed
// points of a capture. Templates are compared with the template limit.

// Compares bitmap resource id, loaded once (ResourcePixelBuffer), at (x, y)
// of image; a resource that cannot be loaded never matches.
bool MatchResourceAt(int id, const PixelSource& image, int x, int y, ColourValue transparent);

// Compares a template already held in memory at (x, y) of image.
bool MatchBitmapAt(const PixelBuffer& templateBitmap, const PixelSource& image, int x, int y, ColourValue transparent);

// True when the pixel at (x, y) is within the three-pixel limit of first, the
// one to its right (x + 1, y) within it of second, and the one above it
// (x, y - 1) within it of third (each limit widened by the image's colour
// slack).
bool MatchColourTriple(ColourValue first, ColourValue second, ColourValue third, const PixelSource& image, int x,
                       int y);

// True when the pixel at (x, y) is the colour exactly, or, in an image with
// colour slack, within that slack of it.
bool PixelIs(const PixelSource& image, int x, int y, ColourValue colour);

}  // namespace quibblo
