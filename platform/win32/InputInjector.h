#pragma once

#include "platform/Desktop.h"

namespace quibblo::platform::win32 {

// The normalised coordinate (0..65535 across the screen's extent, 65535 the
// last pixel) that the system maps onto the middle of the same pixel the
// program meant. The system maps a value v to pixel v * extent / 65536; a
// value truncated toward zero on its way in can land one pixel short.
int CentredNormalised(int normalised, int screenExtent);

// Synthetic input through SendInput. Absolute mouse coordinates are moved to
// the middle of the pixel they name (CentredNormalised).
void SendMouse(const MouseInput& input, Size screen);
void SendKey(const KeyInput& input);

}  // namespace quibblo::platform::win32
