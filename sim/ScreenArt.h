#pragma once

#include <string_view>
#include <vector>

#include "sim/Image.h"

namespace quibblo::sim {

// Building blocks of the game's screens.
struct ButtonLook {
    Box box;
    std::string_view label;
    Rgb colour;
};

void DrawButton(Image& image, const ButtonLook& button);
// A message window: frame, title bar in the accent colour, body lines, buttons.
void DrawDialog(Image& image, const Box& box, Rgb accent, std::string_view title,
                const std::vector<std::string_view>& lines, int firstLineY, const std::vector<ButtonLook>& buttons);

}  // namespace quibblo::sim
