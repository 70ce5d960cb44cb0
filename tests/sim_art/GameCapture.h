#pragma once

#include "capture/PixelBuffer.h"
#include "engine/GameGeometry.h"
#include "resources/PlainImage.h"
#include "sim/Image.h"

namespace quibblo::test {

// The board reader's capture starts at this game-area x.
using game_geometry::kCaptureOffsetX;

ColourValue ToColourValue(sim::Rgb c);
// The game area from kCaptureOffsetX to its right edge, as the board reader
// captures it.
PixelBuffer CaptureOf(const sim::Image& gameArea);
// A part of the game area (right and bottom excluded) as a capture of it.
PixelBuffer CaptureOf(const sim::Image& gameArea, int left, int top, int right, int bottom);
// The whole game area as a window snapshot whose origin is the game area's.
PlainImage SnapshotOf(const sim::Image& gameArea);
// An inclusive area of a snapshot; pixels outside it read black.
PlainImage AreaOf(const PlainImage& image, int left, int top, int right, int bottom);
// A bitmap resource as a plain image (empty when it cannot be loaded).
PlainImage ResourceImage(int id);

}  // namespace quibblo::test
