#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/GameMapping.h"

namespace quibblo {

// One screen pixel's share in a game pixel read back from the screen: the
// screen pixel's index counted from the game area's origin, and its weight.
struct KernelTap {
    int offset = 0;
    float weight = 0;
};

// How to read the game area's pixels back from a screen that shows the game
// scaled (GameMapping, ScaleSampling): for each game column and row, the
// screen columns and rows to weigh. A game pixel is the least-squares
// solution of the filter over the screen pixels around it: each screen pixel
// that mixes only game pixels within a few of it says how those mix, and the
// game pixels that best explain them are taken (with the game area's edge
// pixels repeated beyond it, as browsers draw a canvas's edge). Where the
// screen is flat this is the screen's colour; across an edge it undoes the
// filter's blur, so that a one-pixel line reads as the line. Separable: a
// game pixel is the row weights applied to the column weights.
class ScaleKernels {
public:
    explicit ScaleKernels(DisplayScale scale);

    DisplayScale Scale() const { return scale_; }
    // The taps of game-area column x (0 to the area's width - 1) and row y.
    std::span<const KernelTap> Column(int x) const { return Taps(columns_, x); }
    std::span<const KernelTap> Row(int y) const { return Taps(rows_, y); }

private:
    struct Axis {
        std::vector<KernelTap> taps;
        // Where each game pixel's taps start; one more entry than pixels.
        std::vector<std::size_t> starts;
    };
    static std::span<const KernelTap> Taps(const Axis& axis, int index);
    static Axis BuildAxis(int length, DisplayScale scale);

    DisplayScale scale_;
    Axis columns_;
    Axis rows_;
};

// The kernels of a scale, made once and shared; safe from any thread.
std::shared_ptr<const ScaleKernels> KernelsFor(DisplayScale scale);

}  // namespace quibblo
