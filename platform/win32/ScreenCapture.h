#pragma once

#include "platform/Desktop.h"

namespace quibblo::platform::win32 {

// Copies a rectangle of the screen through GDI: BitBlt from the screen into
// a bitmap of the display's own format, then GetDIBits into 32-bit rows,
// bottom-up, so that a 16-bit display reads as the values it shows. The
// parts outside the desktop read as black. False when nothing could be read.
bool CaptureScreenRect(const Rect& rect, ScreenPixels& out);

// Bits per pixel of the display (planes times bits).
int ScreenBitsPerPixel();
// The screen's logical dots per inch, the mean of both directions: 96 at
// 100 % display scaling; 0 when the screen cannot be asked.
int ScreenDotsPerInch();

}  // namespace quibblo::platform::win32
