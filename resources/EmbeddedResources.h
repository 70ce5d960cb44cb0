#pragma once

#include <cstdint>
#include <span>

namespace quibblo {

// Resource ids are counted per type: bitmap 137 and icon 137 are different
// pictures.
enum class ResourceType { Bitmap, Icon };

// One PNG file compiled into the executable.
struct EmbeddedResource {
    ResourceType type;
    int id;
    std::span<const std::uint8_t> bytes;
};

// Every compiled-in resource, in no particular order; generated at build time.
std::span<const EmbeddedResource> EmbeddedResources();

}  // namespace quibblo
