#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/PlainImage.h"

namespace quibblo::testing {

// Writes image as an 8-bit RGB PNG file.
void WritePng(const std::filesystem::path& path, const PlainImage& image);

// Writes width x height pixels of four bytes (red, green, blue, alpha) as an
// RGBA PNG file.
void WriteRgbaPng(const std::filesystem::path& path, int width, int height, const unsigned char* rgba);

// The bytes of a file.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

// Writes text into a file, for files that only pretend to be pictures.
void WriteText(const std::filesystem::path& path, const std::string& text);

// A fresh, empty folder under the system's temporary folder, removed with
// the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace quibblo::testing
