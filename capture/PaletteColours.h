#pragma once

#include "resources/PlainImage.h"

namespace quibblo {

// True for the depths at which a picture is held with a palette (8 bits per
// pixel or fewer).
constexpr bool IsPalettedDepth(int bitsPerPixel) { return bitsPerPixel <= 8; }

// The colours a picture shows once held with a palette at its depth: 2
// entries for 1 bit or fewer, 16 for up to 4 bits, 256 for up to 8. The
// palette takes the picture's colours in order of first appearance (top row
// first, each row from the left); a colour that finds the palette full shows
// as the entry nearest to it (the smallest sum of squared channel
// differences, the earlier entry on a tie). A picture deeper than 8 bits, or
// one whose pixel count does not match its size, is returned as it is.
PlainImage PaletteColours(PlainImage picture);

}  // namespace quibblo
