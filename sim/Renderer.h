#pragma once

#include "sim/Game.h"
#include "sim/Image.h"

namespace quibblo::sim {

// Draws the game area (geo::kAreaWidth x geo::kAreaHeight) as the game shows
// it now.
Image Render(const Game& game);
void Render(const Game& game, Image& out);

}  // namespace quibblo::sim
