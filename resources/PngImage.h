#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "resources/RgbImage.h"

namespace quibblo {

// The size a PNG stream declares in its header, read without decoding it.
struct PngSize {
    int width = 0;
    int height = 0;
};

// Pictures larger than this in either direction are refused before any
// pixel memory is allocated.
inline constexpr int kMaxPngSide = 4096;

// The declared size of a PNG stream; nothing when the bytes are not a PNG.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes);

// Decodes a PNG stream into opaque colour values. Partly transparent pixels
// are blended over white, so a fully transparent pixel becomes white, the
// colour that templates treat as transparent. On failure returns nothing and
// says why in problem.
std::optional<RgbImage> DecodePng(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace quibblo
