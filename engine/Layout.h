#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quibblo {

// The board sizes the game shows. The narrower layouts are centred in the
// same 280-pixel-wide game area.
struct Layout {
    std::uint8_t index = 0;
    int columns = 0;
    std::uint8_t minGroup = 0;  // smallest same-kind group that clears
    int boardLeft = 0;          // game-area x of column 0
    int colours = 0;            // plain colours the game deals: the first this many of Blue .. Yellow
};

inline constexpr std::array<Layout, 5> kLayouts{{
    {0, 5, 3, 199, 4},
    {1, 6, 3, 181, 5},
    {2, 8, 4, 146, 5},
    {3, 8, 4, 146, 6},
    {4, 8, 5, 146, 6},
}};

// The layout assumed until the first read of a board tells which one shows.
inline constexpr Layout kInitialLayout = kLayouts[4];

inline std::optional<Layout> FindLayout(int index) {
    if (index < 0 || index >= static_cast<int>(kLayouts.size())) {
        return std::nullopt;
    }
    return kLayouts[static_cast<std::size_t>(index)];
}

}  // namespace quibblo
