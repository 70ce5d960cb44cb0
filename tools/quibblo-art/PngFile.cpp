#include "tools/quibblo-art/PngFile.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace quibblo::art {

bool WritePng(const std::string& path, const sim::Image& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * 3);
    for (sim::Rgb c : image.Pixels()) {
        rgb.push_back(static_cast<std::uint8_t>(sim::RedOf(c)));
        rgb.push_back(static_cast<std::uint8_t>(sim::GreenOf(c)));
        rgb.push_back(static_cast<std::uint8_t>(sim::BlueOf(c)));
    }
    return stbi_write_png(path.c_str(), image.Width(), image.Height(), 3, rgb.data(), image.Width() * 3) != 0;
}

std::optional<sim::Image> ReadPng(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    std::uint8_t* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (data == nullptr) {
        return std::nullopt;
    }
    sim::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
            image.Set(x, y, sim::MakeRgb(p[0], p[1], p[2]));
        }
    }
    stbi_image_free(data);
    return image;
}

}  // namespace quibblo::art
