#include "capture/ScaledGameArea.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    // The three colour bytes of each screen pixel, in the word's byte order,
    // weighed by the column taps and then by the row taps.
    float bytes[4] = {0, 0, 0, 0};
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    __m128 sum = _mm_setzero_ps();
    for (const KernelTap& row : kernels_->Row(y)) {
        const std::uint8_t* screenRow = screen_.Row(std::clamp(origin_.y + row.offset, 0, screen_.height - 1));
        __m128 rowSum = _mm_setzero_ps();
        for (const KernelTap& column : kernels_->Column(x)) {
            const int screenX = std::clamp(origin_.x + column.offset, 0, screen_.width - 1);
            std::uint32_t word = 0;
            std::memcpy(&word, screenRow + 4 * static_cast<std::ptrdiff_t>(screenX), sizeof word);
            const __m128i wide =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), zero), zero);
            rowSum = _mm_add_ps(rowSum, _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(column.weight)));
        }
        sum = _mm_add_ps(sum, _mm_mul_ps(rowSum, _mm_set1_ps(row.weight)));
    }
    _mm_storeu_ps(bytes, sum);
#else
    for (const KernelTap& row : kernels_->Row(y)) {
        const std::uint8_t* screenRow = screen_.Row(std::clamp(origin_.y + row.offset, 0, screen_.height - 1));
        float rowBytes[3] = {0, 0, 0};
        for (const KernelTap& column : kernels_->Column(x)) {
            const int screenX = std::clamp(origin_.x + column.offset, 0, screen_.width - 1);
            const std::uint8_t* pixel = screenRow + 4 * static_cast<std::ptrdiff_t>(screenX);
            for (int b = 0; b < 3; ++b) {
                rowBytes[b] += column.weight * static_cast<float>(pixel[b]);
            }
        }
        for (int b = 0; b < 3; ++b) {
            bytes[b] += row.weight * rowBytes[b];
        }
    }
#endif
    const bool redFirst = screen_.order == ChannelOrder::RedFirst;
    return MakeColour(ToChannel(redFirst ? bytes[0] : bytes[2]), ToChannel(bytes[1]),
                      ToChannel(redFirst ? bytes[2] : bytes[0]));
}

}  // namespace quibblo
