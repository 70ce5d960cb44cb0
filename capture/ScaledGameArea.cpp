#include "capture/ScaledGameArea.h"

#include <algorithm>
#include <cmath>

#include "engine/GameGeometry.h"

namespace quibblo {
namespace {

// The colour distance by which a pixel read back may differ from the game's:
// the screen rounds each channel of the filter's mixes, and the read-back
// weighs up to a few dozen of them. Read back from the demo game's scaler,
// which draws as browsers do, every screen of the game lies within 4.5 from
// 105 % up; browsers round a level or two differently.
constexpr double kReadBackSlack = 6.0;

int ToChannel(float value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

}  // namespace

ScaledGameArea::ScaledGameArea(PixelRows screen, platform::Point origin, DisplayScale scale, platform::Point shift)
    : screen_(screen), origin_(origin), shift_(shift), kernels_(KernelsFor(scale)) {
    const std::size_t count = static_cast<std::size_t>(game_geometry::kAreaSize.width) *
                              static_cast<std::size_t>(game_geometry::kAreaSize.height);
    known_.assign((count + 63) / 64, 0);
    colours_.reset(new ColourValue[count]);
}

ColourValue ScaledGameArea::PixelAt(int x, int y) const { return GamePixel(x + shift_.x, y + shift_.y); }

double ScaledGameArea::ColourSlack() const { return kernels_->Scale().IsOneToOne() ? 0.0 : kReadBackSlack; }

ColourValue ScaledGameArea::GamePixel(int x, int y) const {
    const platform::Size area = game_geometry::kAreaSize;
    if (x < 0 || y < 0 || x >= area.width || y >= area.height || screen_.Empty()) {
        return 0;
    }
    const std::size_t index =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width) + static_cast<std::size_t>(x);
    std::uint64_t& word = known_[index / 64];
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if ((word & bit) == 0) {
        colours_[index] = ReadBack(x, y);
        word |= bit;
    }
    return colours_[index];
}

ColourValue ScaledGameArea::ReadBack(int x, int y) const {
    const int redShift = screen_.order == ChannelOrder::RedFirst ? 0 : 16;
    const int blueShift = 16 - redShift;
    float red = 0;
    float green = 0;
    float blue = 0;
    for (const KernelTap& row : kernels_->Row(y)) {
        const int screenY = std::clamp(origin_.y + row.offset, 0, screen_.height - 1);
        float rowRed = 0;
        float rowGreen = 0;
        float rowBlue = 0;
        for (const KernelTap& column : kernels_->Column(x)) {
            const int screenX = std::clamp(origin_.x + column.offset, 0, screen_.width - 1);
            const std::uint32_t word = screen_.Word(screenX, screenY);
            rowRed += column.weight * static_cast<float>((word >> redShift) & 0xFF);
            rowGreen += column.weight * static_cast<float>((word >> 8) & 0xFF);
            rowBlue += column.weight * static_cast<float>((word >> blueShift) & 0xFF);
        }
        red += row.weight * rowRed;
        green += row.weight * rowGreen;
        blue += row.weight * rowBlue;
    }
    return MakeColour(ToChannel(red), ToChannel(green), ToChannel(blue));
}

}  // namespace quibblo
