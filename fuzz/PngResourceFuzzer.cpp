// Feeds arbitrary bytes to the PNG reading that override files go through,
// legal pictures up to the size limit included. A decoded picture must have
// exactly width x height opaque colour values within the size bound;
// anything else must be refused without a crash. Large declared sizes stay
// cheap because the reading checks the data against the size before the
// decoder allocates anything.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "resources/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto declared = quibblo::ReadPngSize(bytes);
    std::string problem;
    const auto image = quibblo::DecodePng(bytes, problem);
    if (!image) {
        if (problem.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const bool consistent =
        declared && declared->width == image->width && declared->height == image->height && image->width > 0 &&
        image->height > 0 && image->width <= quibblo::kMaxPngSide && image->height <= quibblo::kMaxPngSide &&
        static_cast<long long>(image->width) * image->height <= quibblo::kMaxPngPixels &&
        image->pixels.size() == static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
    if (!consistent) {
        __builtin_trap();
    }
    for (const std::uint32_t colour : image->pixels) {
        if ((colour >> 24) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
