#pragma once

#include <algorithm>
#include <cstdint>

#include "capture/ColourValue.h"
#include "resources/PlainImage.h"

namespace quibblo::bench {

// One sweep region of a 1920 x 1080 window and the 11 x 11 anchor-sized
// template searched in it.
inline constexpr int kAreaWidth = 960;
inline constexpr int kAreaHeight = 540;
inline constexpr int kTemplateSide = 11;
// Where the template lies when it is present: near the end of the scan.
inline constexpr int kFoundX = kAreaWidth - kTemplateSide - 20;
inline constexpr int kFoundY = kAreaHeight - kTemplateSide - 10;
inline constexpr int kTolerance = 25;

// A game-like picture: flat 35 x 35 cells of a few colours with slight
// noise, so a candidate often passes its first pixels before it fails.
inline PlainImage GameLikeArea() {
    constexpr ColourValue kCellColours[] = {0x202020, 0xE69148, 0x78E376, 0x336EE7, 0xE764C3, 0x0404E5, 0x7DD9E8};
    PlainImage image = MakePlainImage(kAreaWidth, kAreaHeight, 32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kAreaHeight; ++y) {
        for (int x = 0; x < kAreaWidth; ++x) {
            noise = noise * 1664525U + 1013904223U;
            const ColourValue base = kCellColours[(x / 35 + 3 * (y / 35)) % 7];
            const int jitter = static_cast<int>(noise >> 29) - 4;
            image.pixels[static_cast<std::size_t>(y) * kAreaWidth + x] =
                MakeColour(std::clamp(RedOf(base) + jitter, 0, 255), GreenOf(base), BlueOf(base));
        }
    }
    return image;
}

// The template: a dark square with an orange ring, a picture that occurs
// nowhere in GameLikeArea.
inline PlainImage AnchorTemplate() {
    PlainImage pattern = MakePlainImage(kTemplateSide, kTemplateSide, 32);
    for (int y = 0; y < kTemplateSide; ++y) {
        for (int x = 0; x < kTemplateSide; ++x) {
            const int dx = x - kTemplateSide / 2;
            const int dy = y - kTemplateSide / 2;
            const bool ring = dx * dx + dy * dy >= 9 && dx * dx + dy * dy <= 20;
            pattern.pixels[static_cast<std::size_t>(y) * kTemplateSide + x] = ring ? 0x0096FF : 0x212121;
        }
    }
    return pattern;
}

inline PlainImage WithTemplateNearTheEnd(PlainImage area, const PlainImage& pattern) {
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x) {
            area.pixels[static_cast<std::size_t>(kFoundY + y) * kAreaWidth + kFoundX + x] = pattern.At(x, y);
        }
    }
    return area;
}

}  // namespace quibblo::bench
