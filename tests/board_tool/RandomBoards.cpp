/*
 * Builds a board text from a single stream of random numbers. Every draw advances the stream, so
 * adding, removing or reordering one changes what the later draws give, and with it the boards
 * that existing seeds stand for.
 */
#include "RandomBoards.h"

#include <array>

namespace quibblo::test {

namespace {

constexpr int kRows = 14;
// Indexed by the layout number, 0 to 4; the largest entry, 8, is also the size of the heights
// array.
constexpr std::array<int, 5> kColumnsOfLayout{5, 6, 8, 8, 8};
constexpr std::array<const char*, 4> kMarkers{"none", "left", "right", "both"};
// Plain colours six times as often as the rest, so that groups form.
constexpr std::array<const char*, 6> kPlain{"B", "G", "O", "P", "R", "Y"};
constexpr std::array<const char*, 7> kOther{"U", "s", "S", "h", "H", "f", "F"};

// Takes four draws per piece whichever list is chosen. About one piece in eight comes from kOther,
// and the two marks are drawn independently, so a piece can carry both, as in "B*!".
std::string RandomPiece(SplitMix64& random) {
    std::string token = random.Below(8) == 0 ? kOther[static_cast<std::size_t>(random.Below(7))]
                                             : kPlain[static_cast<std::size_t>(random.Below(6))];
    if (random.Below(25) == 0) {
        token += '*';
    }
    if (random.Below(25) == 0) {
        token += '!';
    }
    return token;
}

}  // namespace

std::uint64_t SplitMix64::Next() {
    // Only the constant is added to state_, wrapping at 64 bits; the mixing works on the copy.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SplitMix64::Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

std::string RandomBoardText(std::uint64_t seed) {
    SplitMix64 random(seed);
    const int layout = random.Below(5);
    const int columns = kColumnsOfLayout[static_cast<std::size_t>(layout)];
    std::string text = "layout " + std::to_string(layout) + "\n";
    const int historyLength = random.Below(3);
    if (historyLength > 0) {
        text += "history";
        for (int i = 0; i < historyLength; ++i) {
            text += ' ' + std::to_string(random.Below(columns)) + '-' + std::to_string(random.Below(columns));
        }
        text += '\n';
    }
    text += std::string("markers ") + kMarkers[static_cast<std::size_t>(random.Below(4))] + "\ngrid\n";

    // Mostly low and middling columns, now and then one near the bottom.
    std::array<int, 8> heights{};
    for (int k = 0; k < columns; ++k) {
        // About one column in six gets 9 + 0..5, so 9 to 14 pieces, where 14 fills it; the others
        // get 0 to 8, where 0 leaves the column empty.
        heights[static_cast<std::size_t>(k)] = random.Below(6) == 0 ? 9 + random.Below(kRows - 8) : random.Below(9);
    }
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < columns; ++k) {
            text += k == 0 ? "" : " ";
            text += r < heights[static_cast<std::size_t>(k)] ? RandomPiece(random) : ".";
        }
        text += '\n';
    }
    return text;
}

}  // namespace quibblo::test
