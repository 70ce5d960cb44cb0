#pragma once

#include <cstdint>
#include <vector>

namespace quibblo {

// A decoded picture: width x height colour values 0x00BBGGRR (red in the low
// byte), top row first, each row left to right.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace quibblo
