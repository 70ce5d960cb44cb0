#pragma once

#include "capture/ColourValue.h"

namespace quibblo {

// A picture that recognition reads pixel by pixel: a capture as the screen
// shows it, or a game area read back from a screen that shows the game
// scaled (ScaledGameArea).
class PixelSource {
public:
    virtual ~PixelSource() = default;

    // The colour of the pixel at column x, row y (y = 0 is the top row).
    virtual ColourValue PixelAt(int x, int y) const = 0;

    // How much further (colour distance) than a comparison's own limit a
    // pixel read here may lie from the colour the game drew, beyond
    // which it differs: 0 where the pixels are the game's own, the error of
    // reading them back where the game was drawn scaled.
    virtual double ColourSlack() const { return 0; }

protected:
    PixelSource() = default;
    PixelSource(const PixelSource&) = default;
    PixelSource& operator=(const PixelSource&) = default;
    PixelSource(PixelSource&&) = default;
    PixelSource& operator=(PixelSource&&) = default;
};

}  // namespace quibblo
