/*
 * Puts test pictures and text on disk, creating the parent folders first, and gives a test a
 * folder of its own to hold them. A PNG that cannot be written throws, which ends the test at the
 * cause instead of at a later comparison.
 */
#include "PngFiles.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "resources/PngImage.h"

namespace quibblo::testing {

void WritePng(const std::filesystem::path& path, const PlainImage& image) {
    std::filesystem::create_directories(path.parent_path());
    if (!WritePngFile(path, image)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void WriteRgbaPng(const std::filesystem::path& path, int width, int height, const unsigned char* rgba) {
    std::filesystem::create_directories(path.parent_path());
    if (!WritePngFile(path, width, height, 4,
                      {rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4})) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an exception.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    // The counter keeps two folders of one process apart even if the random number repeats.
    path_ = std::filesystem::temp_directory_path() /
            ("quibblo-capture-" + std::to_string(std::random_device()()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // With an error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::filesystem::remove_all(path_, error);
}

}  // namespace quibblo::testing
