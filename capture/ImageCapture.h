#pragma once

#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "resources/PlainImage.h"

namespace quibblo {

class WindowSnapshot;

// Plain-image captures and crops for the template search. Every rectangle
// here is inclusive: left to right covers right - left + 1 columns.

// The screen area at the display's depth. Parts off the screen's top or left
// edge read as black. Empty when the area has no pixels, is too large, or
// the screen cannot be read.
PlainImage CaptureScreenArea(platform::Desktop& desktop, int left, int top, int right, int bottom);

// The part of source from (left, top) to (right, bottom), at source's depth.
// Pixels outside source are black. Empty when source is empty or the area
// has no pixels or is too large.
PlainImage CropBitmap(const PlainImage& source, int left, int top, int right, int bottom);

// For the desktop window, the screen area in screen coordinates; for any
// other window, the area of the window snapshot in window coordinates.
PlainImage GetArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window, int left,
                   int top, int right, int bottom);

// Bitmap resource id as a plain image; empty when it cannot be loaded.
PlainImage LoadTemplateBitmap(int id);

// (width, height) of a plain image.
platform::Size GetBitmapSize(const PlainImage& image);

}  // namespace quibblo
