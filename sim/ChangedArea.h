#pragma once

#include <optional>

#include "sim/Geometry.h"
#include "sim/Image.h"

namespace quibblo::sim {

// The smallest box holding every pixel that differs between two pictures of
// one size; nothing when they are the same. Pictures of different sizes
// differ everywhere: the box is the whole of after.
std::optional<Box> ChangedArea(const Image& before, const Image& after);

}  // namespace quibblo::sim
