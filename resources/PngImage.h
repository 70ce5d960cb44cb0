#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "resources/PlainImage.h"

namespace quibblo {

// The size a PNG stream declares in its header, read without decoding it.
struct PngSize {
    int width = 0;
    int height = 0;
};

// Pictures wider or higher than this, or with more pixels in all than
// kMaxPngPixels, are refused before any pixel memory is allocated. The side
// takes a screenshot of a 5K monitor or of several monitors side by side; the
// total keeps the decoder's memory to a few hundred megabytes.
inline constexpr int kMaxPngSide = 16384;
inline constexpr long long kMaxPngPixels = 16384LL * 3072LL;

// The declared size of a PNG stream; nothing when the bytes are not a PNG.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes);

// Decodes a PNG stream into opaque colour values. Partly transparent pixels
// are blended over white, so a fully transparent pixel becomes white, the
// colour that templates treat as transparent. On failure returns nothing and
// says why in problem.
std::optional<PlainImage> DecodePng(std::span<const std::uint8_t> bytes, std::string& problem);

// Writes width x height pixels of channels bytes each (3: red, green, blue;
// 4: with alpha), row after row, as an 8-bit PNG file; the path is the
// system's own (wide on Windows). False when the file cannot be written or pixels holds fewer bytes than the picture
// needs.
bool WritePngFile(const std::filesystem::path& path, int width, int height, int channels,
                  std::span<const std::uint8_t> pixels);
// The picture as an RGB PNG file; false as above.
bool WritePngFile(const std::filesystem::path& path, const PlainImage& image);

}  // namespace quibblo
