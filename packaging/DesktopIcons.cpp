// quibblo-desktop-icons FOLDER: writes the program's icon for the desktop's
// icon theme, FOLDER/<n>x<n>/apps/quibblo.png at every size the install
// carries. The icon resource has no transparency of its own: its corner
// colour marks the pixels around the picture, which become transparent.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "resources/PngImage.h"
#include "resources/ResourceLibrary.h"

namespace {

constexpr int kMainIcon = 128;
constexpr int kSizes[] = {16, 32, 64, 128, 256};

// Red, green, blue, alpha per pixel, top row first.
struct RgbaImage {
    int side = 0;
    std::vector<std::uint8_t> bytes;
};

RgbaImage WithTransparentCorners(const quibblo::PlainImage& icon) {
    RgbaImage out{icon.width, {}};
    const std::uint32_t clear = icon.pixels.front();
    for (std::uint32_t colour : icon.pixels) {
        const bool transparent = colour == clear;
        out.bytes.push_back(transparent ? 0 : static_cast<std::uint8_t>(colour & 0xFF));
        out.bytes.push_back(transparent ? 0 : static_cast<std::uint8_t>((colour >> 8) & 0xFF));
        out.bytes.push_back(transparent ? 0 : static_cast<std::uint8_t>((colour >> 16) & 0xFF));
        out.bytes.push_back(transparent ? 0 : 255);
    }
    return out;
}

// Each pixel the mean of a factor x factor block, colours weighted by
// their alpha so that the transparent surround leaves no dark fringe.
RgbaImage Shrink(const RgbaImage& image, int factor) {
    RgbaImage out{image.side / factor, {}};
    for (int y = 0; y < out.side; ++y) {
        for (int x = 0; x < out.side; ++x) {
            std::uint64_t sums[4] = {0, 0, 0, 0};
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const std::size_t at =
                        (static_cast<std::size_t>(y * factor + j) * static_cast<std::size_t>(image.side) +
                         static_cast<std::size_t>(x * factor + i)) *
                        4;
                    const std::uint64_t alpha = image.bytes[at + 3];
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += image.bytes[at + static_cast<std::size_t>(c)] * alpha;
                    }
                    sums[3] += alpha;
                }
            }
            const std::uint64_t count = static_cast<std::uint64_t>(factor) * static_cast<std::uint64_t>(factor);
            for (int c = 0; c < 3; ++c) {
                out.bytes.push_back(sums[3] == 0 ? 0 : static_cast<std::uint8_t>(sums[c] / sums[3]));
            }
            out.bytes.push_back(static_cast<std::uint8_t>(sums[3] / count));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quibblo-desktop-icons FOLDER\n");
        return 2;
    }
    const auto icon = quibblo::LoadResourceImage(quibblo::ResourceType::Icon, kMainIcon);
    if (!icon || icon->width != icon->height || icon->pixels.empty()) {
        std::fprintf(stderr, "quibblo-desktop-icons: the main icon is missing or not square\n");
        return 1;
    }
    const RgbaImage full = WithTransparentCorners(*icon);
    for (const int size : kSizes) {
        if (full.side % size != 0) {
            std::fprintf(stderr, "quibblo-desktop-icons: %d does not divide the icon's side %d\n", size, full.side);
            return 1;
        }
        const RgbaImage scaled = Shrink(full, full.side / size);
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / "quibblo.png").string();
        if (error || !quibblo::WritePngFile(file, size, size, 4, scaled.bytes)) {
            std::fprintf(stderr, "quibblo-desktop-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
