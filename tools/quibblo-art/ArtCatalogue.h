#pragma once

#include <string>
#include <vector>

#include "sim/Image.h"

namespace quibblo::art {

enum class ArtFolder { Bitmaps, Icons };

// One picture the program ships: where it goes, its file name without the
// extension ("<id>-<name>"), and its pixels.
struct ArtPiece {
    ArtFolder folder;
    int id;
    std::string name;
    sim::Image image;

    std::string FileName() const { return std::to_string(id) + "-" + name + ".png"; }
};

// Every recognition template, cut from the demo game's renders at its
// position and size, and every view icon and button picture, drawn with the
// game's art.
std::vector<ArtPiece> BuildCatalogue();

}  // namespace quibblo::art
