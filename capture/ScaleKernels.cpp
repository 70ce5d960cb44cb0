#include "capture/ScaleKernels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "capture/ScaleSampling.h"
#include "engine/GameGeometry.h"

namespace quibblo {
namespace {

// How many game pixels either side of the one read the least-squares
// window spans. Near 100 % the filter's mixes change slowly from one screen
// pixel to the next and a wider window is needed to tell the pixels apart.
int WindowHalfWidth(int percent) {
    if (percent >= 150) {
        return 1;
    }
    if (percent >= 140) {
        return 2;
    }
    if (percent >= 120) {
        return 4;
    }
    if (percent >= 110) {
        return 6;
    }
    return 8;
}

// Keeps the solution steady where the screen pixels tell two game pixels
// apart only barely (small against the filter's weights, which sum to 1).
constexpr double kRidge = 1e-3;

// One screen pixel's equation: the weights of the game pixels it mixes.
struct Equation {
    int screenIndex;
    int first;
    int second;
    double towardsSecond;
};

// Solves the small symmetric system m x = rhs in place (Gaussian elimination
// with partial pivoting); m is n x n, row by row.
std::vector<double> Solve(std::vector<double> m, std::vector<double> rhs, int n) {
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int row = col + 1; row < n; ++row) {
            if (std::abs(m[row * n + col]) > std::abs(m[pivot * n + col])) {
                pivot = row;
            }
        }
        for (int k = 0; k < n; ++k) {
            std::swap(m[col * n + k], m[pivot * n + k]);
        }
        std::swap(rhs[col], rhs[pivot]);
        for (int row = 0; row < n; ++row) {
            if (row == col) {
                continue;
            }
            const double factor = m[row * n + col] / m[col * n + col];
            for (int k = col; k < n; ++k) {
                m[row * n + k] -= factor * m[col * n + k];
            }
            rhs[row] -= factor * rhs[col];
        }
    }
    for (int i = 0; i < n; ++i) {
        rhs[i] /= m[i * n + i];
    }
    return rhs;
}

// The taps for game pixel `at` of an axis of `length` game
// pixels drawn on `screenLength` screen pixels.
std::vector<KernelTap> SmoothTaps(int at, int length, int screenLength, DisplayScale scale) {
    const int half = WindowHalfWidth(scale.percent);
    const int low = std::max(0, at - half);
    const int high = std::min(length - 1, at + half);
    const int n = high - low + 1;
    const GameMapping atOrigin({0, 0}, scale);
    const int firstScreen = std::max(0, atOrigin.AreaToWindow({low - 1, 0, high + 2, 1}).left);
    const int endScreen = std::min(screenLength, atOrigin.AreaToWindow({low - 1, 0, high + 2, 1}).right);
    std::vector<Equation> equations;
    for (int i = firstScreen; i < endScreen; ++i) {
        const AxisFootprint f = FootprintOf(i, scale);
        const int first = std::clamp(f.first, 0, length - 1);
        const int second = std::clamp(f.second, 0, length - 1);
        if (first >= low && second <= high) {
            equations.push_back({i, first - low, second - low, f.MixesTwo() ? f.towardsSecond : 0.0});
        }
    }
    std::vector<double> gram(static_cast<std::size_t>(n) * n, 0.0);
    for (const Equation& e : equations) {
        const double w0 = 1.0 - e.towardsSecond;
        const double w1 = e.towardsSecond;
        gram[e.first * n + e.first] += w0 * w0;
        gram[e.second * n + e.second] += w1 * w1;
        gram[e.first * n + e.second] += w0 * w1;
        gram[e.second * n + e.first] += w0 * w1;
    }
    for (int i = 0; i < n; ++i) {
        gram[i * n + i] += kRidge;
    }
    std::vector<double> unit(static_cast<std::size_t>(n), 0.0);
    unit[at - low] = 1.0;
    // Row (at - low) of the inverse, which is symmetric, applied to the
    // equations: each screen pixel's weight in the solution.
    const std::vector<double> row = Solve(std::move(gram), std::move(unit), n);
    std::vector<KernelTap> taps;
    for (const Equation& e : equations) {
        const double weight = row[e.first] * (1.0 - e.towardsSecond) + row[e.second] * e.towardsSecond;
        if (std::abs(weight) > 1e-6) {
            taps.push_back({e.screenIndex, static_cast<float>(weight)});
        }
    }
    return taps;
}

}  // namespace

ScaleKernels::ScaleKernels(DisplayScale scale)
    : scale_(scale),
      columns_(BuildAxis(game_geometry::kAreaSize.width, scale)),
      rows_(BuildAxis(game_geometry::kAreaSize.height, scale)) {}

std::span<const KernelTap> ScaleKernels::Taps(const Axis& axis, int index) {
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= axis.starts.size()) {
        return {};
    }
    const std::size_t start = axis.starts[static_cast<std::size_t>(index)];
    const std::size_t end = axis.starts[static_cast<std::size_t>(index) + 1];
    return std::span<const KernelTap>(axis.taps).subspan(start, end - start);
}

ScaleKernels::Axis ScaleKernels::BuildAxis(int length, DisplayScale scale) {
    Axis axis;
    const GameMapping atOrigin({0, 0}, scale);
    const int screenLength = atOrigin.AreaToWindow({0, 0, length, 1}).right;
    for (int at = 0; at < length; ++at) {
        axis.starts.push_back(axis.taps.size());
        if (scale.IsOneToOne()) {
            axis.taps.push_back({ScaledHalfPixels(scale.percent, 2 * at + 1), 1.0F});
            continue;
        }
        const std::vector<KernelTap> taps = SmoothTaps(at, length, screenLength, scale);
        axis.taps.insert(axis.taps.end(), taps.begin(), taps.end());
    }
    axis.starts.push_back(axis.taps.size());
    return axis;
}

std::shared_ptr<const ScaleKernels> KernelsFor(DisplayScale scale) {
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const ScaleKernels>> made;
    std::lock_guard lock(mutex);
    std::shared_ptr<const ScaleKernels>& kernels = made[scale.percent];
    if (!kernels) {
        kernels = std::make_shared<const ScaleKernels>(scale);
    }
    return kernels;
}

}  // namespace quibblo
