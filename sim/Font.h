#pragma once

#include <string_view>

#include "sim/Image.h"

namespace quibblo::sim {

// A 5 x 7 pixel font (capitals, digits and a few signs), drawn without
// smoothing at any whole-number scale. Unknown characters draw as blanks.
int TextWidth(std::string_view text, int scale = 1);
inline constexpr int kGlyphHeight = 7;
void DrawText(Image& image, int x, int y, std::string_view text, Rgb colour, int scale = 1);
// Centred horizontally in box and vertically on the box's middle.
void DrawTextCentred(Image& image, const Box& box, std::string_view text, Rgb colour, int scale = 1);

}  // namespace quibblo::sim
