#pragma once

#include <cstdint>

namespace quibblo {

// A colour packed 0x00BBGGRR: red in bits 0-7, green in 8-15, blue in 16-23.
using ColourValue = std::uint32_t;

constexpr ColourValue MakeColour(int red, int green, int blue) {
    return static_cast<ColourValue>(red & 0xFF) | (static_cast<ColourValue>(green & 0xFF) << 8) |
           (static_cast<ColourValue>(blue & 0xFF) << 16);
}
constexpr int RedOf(ColourValue colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GreenOf(ColourValue colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int BlueOf(ColourValue colour) { return static_cast<int>((colour >> 16) & 0xFF); }

// White template pixels are not compared.
inline constexpr ColourValue kTransparentColour = 0xFFFFFF;
// The two colour tolerances: templates, and the three-pixel colour tests.
inline constexpr double kTemplateLimit = 28.0;
inline constexpr double kTripleLimit = 12.0;

// The largest of the three channel differences.
int LargestChannelDifference(ColourValue first, ColourValue second);

// The Euclidean distance of the two (red, green, blue) triples.
double ColourDistance(ColourValue first, ColourValue second);

// True when the distance is at most limit.
bool ColoursWithin(ColourValue first, ColourValue second, double limit);

}  // namespace quibblo
