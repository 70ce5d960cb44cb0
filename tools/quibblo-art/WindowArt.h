#pragma once

#include <string_view>

#include "sim/Image.h"

namespace quibblo::art {

// The main window's background: the mirror's frame at the top, the button
// row below it from row 217, the status strip along the bottom.
inline constexpr int kSkinWidth = 180;
inline constexpr int kSkinHeight = 288;
sim::Image WindowSkin();

// How a button face is drawn: the normal face, the face while pressed, the
// face while the button is disabled.
enum class FaceState { Normal, Pressed, Disabled };

inline constexpr int kFaceWidth = 80;
inline constexpr int kFaceHeight = 26;
// One button face: the word on a blue rounded bar, on the button row's colour.
sim::Image ButtonFace(std::string_view word, FaceState state);

// The program's icon: coloured pieces hanging in three columns on the game's
// dark blue, size x size pixels.
sim::Image MainIcon(int size);

// The options dialog's two small icons, 16 x 16 on the given background
// colour: a red play triangle (try the sound) and an open folder (choose a
// sound file).
inline constexpr int kSmallIconSize = 16;
sim::Image PlayIcon(sim::Rgb background);
sim::Image FolderIcon(sim::Rgb background);

}  // namespace quibblo::art
