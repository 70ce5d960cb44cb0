/*
 * Converts pictures between sim::Image pixels and the tightly packed three-byte RGB rows used for
 * PNG coding. Writing flattens the pixels and hands them to WritePngFile; reading decodes with
 * stb_image and rebuilds the image, or gives nothing when the file is missing or cannot be
 * decoded.
 */
#include "tools/quibblo-art/PngFile.h"

#include <cstdint>
#include <vector>

#include <stb/stb_image.h>

#include "resources/PngImage.h"

namespace quibblo::art {

bool WritePng(const std::string& path, const sim::Image& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * 3);
    for (sim::Rgb c : image.Pixels()) {
        rgb.push_back(static_cast<std::uint8_t>(sim::RedOf(c)));
        rgb.push_back(static_cast<std::uint8_t>(sim::GreenOf(c)));
        rgb.push_back(static_cast<std::uint8_t>(sim::BlueOf(c)));
    }
    return WritePngFile(path, image.Width(), image.Height(), 3, rgb);
}

std::optional<sim::Image> ReadPng(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument makes the decoder deliver three bytes per pixel whatever the file holds,
    // so the fixed stride below fits: at w = 10, pixel (2, 1) starts at byte 36.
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
