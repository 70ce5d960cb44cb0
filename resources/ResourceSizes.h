#pragma once

#include <optional>

#include "resources/EmbeddedResources.h"
#include "resources/PngImage.h"

namespace quibblo {

// The fixed size of a resource the recognition code and the board view rely
// on; nothing for resources whose size is free (it is then only bounded by
// kMaxPngSide).
std::optional<PngSize> ExpectedResourceSize(ResourceType type, int id);

}  // namespace quibblo
