#pragma once

#include <cstdint>

namespace quibblo::sim {

// A small deterministic generator (SplitMix64), so a seed gives the same game
// on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number from 0 to bound - 1; bound must be positive.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    // True with the given chance in percent.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};

}  // namespace quibblo::sim
