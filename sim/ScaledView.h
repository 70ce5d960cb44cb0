#pragma once

#include <optional>
#include <vector>

#include "sim/Geometry.h"
#include "sim/Image.h"

namespace quibblo::sim {

// How a browser spreads a canvas's pixels over a scaled display's: smoothly
// (bilinear filtering, as an ordinary canvas is drawn) or pixelated (the
// nearest pixel, as a canvas styled image-rendering: pixelated is drawn).
enum class Filtering { Smooth, Pixelated };

// The smallest and largest display scale the game is drawn at.
inline constexpr double kMinScale = 1.0;
inline constexpr double kMaxScale = 2.0;

// The size of a picture w x h drawn at scale: each side rounded to whole
// pixels, as browsers size a canvas on a scaled display.
int ScaledLength(int length, double scale);

// Draws picture scaled by scale the way browsers draw a canvas: the result
// is ScaledLength of each side, and each of its pixels shows the picture at
// the pixel's centre, ((x + 0.5) / scale - 0.5, (y + 0.5) / scale - 0.5) in
// picture pixels: filtered bilinearly from the four pixels around that point,
// the edge pixels repeated beyond the picture (Smooth), or the picture pixel
// that point lies in (Pixelated). Channels are rounded to the nearest value.
Image ScaleLikeBrowser(const Image& picture, double scale, Filtering filtering);

// Where one scaled pixel samples the picture along one axis: the first of
// the two picture pixels it mixes, the second, and the second's weight.
struct AxisSample {
    int first = 0;
    int second = 0;
    double towardsSecond = 0;
};

// The game's picture as the screen shows it at a display scale, kept up to
// date frame by frame: only the part of the scaled picture that a change of
// the game's picture touches is drawn again.
class ScaledView {
public:
    ScaledView(double scale, Filtering filtering);

    // Takes the game's next picture; returns the part of Picture() that
    // changed, nothing when nothing did.
    std::optional<Box> Update(const Image& picture);
    const Image& Picture() const { return scaled_; }
    double Scale() const { return scale_; }

    // The game-area pixel that the screen pixel (x, y) of the scaled picture
    // belongs to, for mouse input.
    Pt GamePoint(int x, int y) const;

private:
    // Draws the scaled pixels that show the game-area box of source.
    void DrawPart(const Image& source, const Box& gameBox, Box& scaledBox);

    double scale_;
    Filtering filtering_;
    Image source_;
    Image scaled_;
    // Where each scaled column and row samples the picture.
    std::vector<AxisSample> columns_;
    std::vector<AxisSample> rows_;
};

}  // namespace quibblo::sim
