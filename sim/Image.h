#pragma once

#include <cstdint>
#include <vector>

#include "sim/Geometry.h"

namespace quibblo::sim {

// A 32-bit picture, rows top-down, one std::uint32_t 0x00RRGGBB per pixel
// (so the bytes in memory read blue, green, red, unused). The game never
// draws pure white: recognition treats 0xFFFFFF as transparent, so Set turns
// it into 0xFEFEFE.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb Get(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : 0; }
    void Set(int x, int y, Rgb c);
    const std::vector<Rgb>& Pixels() const { return pixels_; }

    void Fill(const Box& box, Rgb c);
    // Mixes c into the pixels of box by amount (0 keeps them, 1 replaces them).
    void Tint(const Box& box, Rgb c, double amount);
    void Frame(const Box& box, Rgb c, int thickness = 1);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb c);
    // A copy of part of the picture.
    Image Crop(const Box& box) const;
    void Paste(const Image& from, int x, int y);

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

int RedOf(Rgb c);
int GreenOf(Rgb c);
int BlueOf(Rgb c);
Rgb Mix(Rgb a, Rgb b, double amountOfB);
Rgb Scale(Rgb c, double factor);
// A colour given in the 0x00BBGGRR packing (red in the low byte).
constexpr Rgb FromColourRef(std::uint32_t v) { return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu); }

}  // namespace quibblo::sim
