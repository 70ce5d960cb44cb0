#pragma once

#include <optional>
#include <string>

#include "sim/Image.h"

namespace quibblo::art {

// Writes the picture as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const sim::Image& image);
// Reads an 8-bit PNG written by WritePng (or any RGB/RGBA PNG; alpha is ignored).
std::optional<sim::Image> ReadPng(const std::string& path);

}  // namespace quibblo::art
