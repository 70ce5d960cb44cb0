#pragma once

#include <array>
#include <cstdint>

#include "sim/Image.h"
#include "sim/Piece.h"

namespace quibblo::sim {

// The fixed pixels that a plain colour's pieces carry. Colour values are
// given in the 0x00BBGGRR packing in which recognition lists them.
struct PlainPalette {
    Kind kind;
    // The top-left corner of every board piece of this colour.
    int cornerId, cornerW, cornerH;
    std::array<std::uint32_t, 9> corner;
    // Key pixels at (20, 13), (20, 27) and (0, 32) of a board piece.
    std::array<std::uint32_t, 3> keys;
    // The colour's own picture, carried by its loose pieces with its top-right
    // pixel on the loose piece's key point.
    int kindId, kindW, kindH;
    std::array<std::uint32_t, 4> kindPixels;
    // Loose pieces: light half, dark half, outline.
    std::array<std::uint32_t, 3> triple;
    // Recognition templates cut from this colour's variants: pinned, marked
    // (first and second look), with their sizes.
    int pinnedId, markedAId, markedAW, markedAH, markedBId, markedBW, markedBH;
};

const std::array<PlainPalette, kPlainCount>& PlainPalettes();
const PlainPalette& PaletteOf(Kind plain);

// Template ids and sizes of the bubble and pair-kind pictures.
struct SpecialCut {
    Kind kind;
    int id, w, h;
};
const std::array<SpecialCut, 7>& SpecialCuts();

inline constexpr Rgb kBoardBackground = MakeRgb(22, 30, 52);

// Draws one cell (35 x 35, its top-left corner at (x, y)): the empty slot and
// the piece on it. phase (0 or 1) picks the look of marked pieces, which
// alternate between two. flashing draws the piece lit up, about to clear.
void DrawCell(Image& image, int x, int y, const Piece& piece, int phase, bool flashing = false);
// Draws a loose piece whose key point is (keyX, keyY).
void DrawLoosePiece(Image& image, int keyX, int keyY, Kind kind);
// Draws the icon of a pair kind, centred in box, for the assistant's views.
void DrawPairIcon(Image& image, const Box& box, Kind kind);

}  // namespace quibblo::sim
