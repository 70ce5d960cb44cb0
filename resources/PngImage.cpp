#include "resources/PngImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quibblo {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

bool IsChunkType(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view type) {
    return std::equal(type.begin(), type.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; });
}

// The most compressed picture data a width x height picture can need: every
// row of every interlace pass with its filter byte and up to 64 bits per
// pixel, stored without compression (5 bytes per block of 65535, 6 for the
// stream's head and check sum).
std::uint64_t MaxPictureDataBytes(PngSize size) {
    const std::uint64_t raw =
        static_cast<std::uint64_t>(size.height) * (7 + 8 * static_cast<std::uint64_t>(size.width));
    return raw + 5 * (raw / 65535 + 1) + 6;
}

// The least compressed picture data a width x height picture can have:
// deflate packs at most 1032 bytes into one, and the picture holds at least
// its pixels' bits (rows of every interlace pass only add to them). The
// bits per pixel come from the header's bit depth and colour type; an
// unknown colour type counts as one channel.
std::uint64_t MinPictureDataBytes(std::span<const std::uint8_t> bytes, PngSize size) {
    constexpr std::uint64_t kMostDeflateRatio = 1032;
    const std::uint64_t depth = bytes[24];
    const std::uint8_t colourType = bytes[25];
    const std::uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::uint64_t pixelBits =
        static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) * channels * depth;
    return pixelBits / 8 / kMostDeflateRatio;
}

// Walks the chunk list from the signature to the end chunk. stb_image grows
// its buffer to whatever a data chunk's length field claims before it reads
// the chunk, so a few bytes claiming gigabytes would make it allocate
// gigabytes; and it sizes its inflate buffer and the picture from the
// header before it finds out that the data is far too short for them. A
// list that runs past the end of the bytes, lacks the end chunk, or carries
// no picture data, too little to inflate to the declared size or far too
// much for it is refused here.
bool HasSoundChunkList(std::span<const std::uint8_t> bytes, PngSize size) {
    constexpr std::size_t kChunkFrame = 12;  // length, type and check sum
    constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
    std::uint64_t pictureData = 0;
    std::size_t at = kPngSignature.size();
    while (bytes.size() - at >= kChunkFrame) {
        const std::uint32_t length = BigEndian32(bytes, at);
        if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrame) {
            return false;
        }
        if (IsChunkType(bytes, at + 4, "IDAT")) {
            pictureData += length;
        }
        const bool end = IsChunkType(bytes, at + 4, "IEND");
        at += kChunkFrame + length;
        if (end) {
            return pictureData > 0 && pictureData >= MinPictureDataBytes(bytes, size) &&
                   pictureData <= MaxPictureDataBytes(size);
        }
    }
    return false;
}

struct StbFree {
    void operator()(stbi_uc* data) const { stbi_image_free(data); }
};

std::uint32_t OverWhite(const stbi_uc* rgba) {
    const unsigned alpha = rgba[3];
    auto blend = [alpha](unsigned channel) { return (channel * alpha + 255U * (255U - alpha) + 127U) / 255U; };
    return blend(rgba[0]) | (blend(rgba[1]) << 8) | (blend(rgba[2]) << 16);
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
    // The signature, then the header chunk: length 13, "IHDR", width and
    // height as big-endian 32-bit numbers below 2^31.
    constexpr std::array<std::uint8_t, 8> kHeaderChunk = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!HasPngSignature(bytes) || bytes.size() < 24 ||
        !std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), bytes.begin() + 8)) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    if (width > static_cast<std::uint32_t>(INT_MAX) || height > static_cast<std::uint32_t>(INT_MAX)) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PlainImage> DecodePng(std::span<const std::uint8_t> bytes, std::string& problem) {
    const auto size = ReadPngSize(bytes);
    if (!size) {
        problem = "not a PNG file";
        return std::nullopt;
    }
    if (size->width <= 0 || size->height <= 0) {
        problem = "the picture declares no pixels";
        return std::nullopt;
    }
    if (size->width > kMaxPngSide || size->height > kMaxPngSide ||
        static_cast<long long>(size->width) * size->height > kMaxPngPixels) {
        problem = "the picture is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                  " pixels; at most " + std::to_string(kMaxPngSide) + " pixels a side and " +
                  std::to_string(kMaxPngPixels) + " pixels in all are read";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        problem = "the file is too large";
        return std::nullopt;
    }
    if (!HasSoundChunkList(bytes, *size)) {
        problem = "corrupt PNG data";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!data || width != size->width || height != size->height) {
        problem = "corrupt PNG data";
        return std::nullopt;
    }
    PlainImage image;
    image.width = width;
    image.height = height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        image.pixels[i] = OverWhite(data.get() + 4 * i);
    }
    return image;
}

bool WritePngFile(const std::filesystem::path& path, int width, int height, int channels,
                  std::span<const std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 ||
        pixels.size() <
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels)) {
        return false;
    }
    // Encoded in memory and written as any file, so that the path never
    // passes through a narrow C string.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, channels, pixels.data(), width * channels) == 0) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out << png;
    out.close();
    return !out.fail();
}

bool WritePngFile(const std::filesystem::path& path, const PlainImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const std::uint32_t colour : image.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(colour & 0xFF));
        rgb.push_back(static_cast<std::uint8_t>((colour >> 8) & 0xFF));
        rgb.push_back(static_cast<std::uint8_t>((colour >> 16) & 0xFF));
    }
    return WritePngFile(path, image.width, image.height, 3, rgb);
}

}  // namespace quibblo
