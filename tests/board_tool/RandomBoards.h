#pragma once

#include <cstdint>
#include <string>

namespace quibblo::test {

// A reproducible stream of numbers: SplitMix64, the same on every platform
// and standard library (std::uniform_int_distribution is not).
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // A number from 0 to bound - 1; bound must be positive.
    int Below(int bound);

private:
    std::uint64_t state_;
};

// A board text drawn from the seed: a random layout, optional history and
// markers, and columns of random heights filled from the top with plain
// colours, bubbles, the pair pieces and the occasional marked or pinned
// piece. The same seed always gives the same text.
std::string RandomBoardText(std::uint64_t seed);

}  // namespace quibblo::test
