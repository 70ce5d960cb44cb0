#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "capture/PixelRows.h"
#include "capture/PixelSource.h"
#include "capture/ScaleKernels.h"
#include "engine/GameMapping.h"
#include "platform/Geometry.h"

namespace quibblo {

// The game area at its own size, read back from a picture of the screen
// that shows it scaled (ScaleKernels): recognition compares its templates,
// key pixels and colours with it as with a capture at 100 %. Pixels are read
// back when first asked for and kept. Coordinates are game-area coordinates
// shifted by `shift`: pixel (x, y) is the game-area pixel (x + shift.x,
// y + shift.y), so that a read of the board's capture keeps the capture's
// coordinates. Outside the game area every pixel is black (0).
//
// The screen picture must outlive this object; not for use by two threads.
class ScaledGameArea final : public PixelSource {
public:
    // screen: the screen picture; origin: the game area's origin in it
    // (GameMapping::Origin, in the picture's coordinates).
    ScaledGameArea(PixelRows screen, platform::Point origin, DisplayScale scale, platform::Point shift = {0, 0});

    ColourValue PixelAt(int x, int y) const override;
    double ColourSlack() const override;

    // The game-area pixel (x, y) itself, unshifted.
    ColourValue GamePixel(int x, int y) const;

private:
    ColourValue ReadBack(int x, int y) const;

    PixelRows screen_;
    platform::Point origin_;
    platform::Point shift_;
    std::shared_ptr<const ScaleKernels> kernels_;
    // The pixels read back so far: a bit per game-area pixel, and their
    // colours (not initialised where the bit is clear).
    mutable std::vector<std::uint64_t> known_;
    mutable std::unique_ptr<ColourValue[]> colours_;
};

}  // namespace quibblo
