#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "resources/EmbeddedResources.h"
#include "resources/PlainImage.h"

namespace quibblo {

// Where a resource's picture came from.
enum class ResourceOrigin { None, Embedded, OverrideFile };

// The outcome of looking a resource up. A refused override file (unreadable,
// not a PNG, corrupt, of the wrong size, or one of two files for the same id)
// is passed over for the compiled-in picture; problem says what was refused
// or why no picture could be had.
struct ResourceLookup {
    std::shared_ptr<const PlainImage> image;  // null when the resource failed
    ResourceOrigin origin = ResourceOrigin::None;
    std::string problem;
};

// The folder whose bitmaps/ and icons/ subfolders, laid out like the source
// tree's resources/ folder, override single compiled-in resources by type and
// id. Defaults to the folder "resources" beside the executable.
std::filesystem::path ResourceOverrideFolder();

// Points the override at another folder and forgets every picture looked up
// so far. Meant for start-up and tests; safe to call from any thread.
void SetResourceOverrideFolder(const std::filesystem::path& folder);

// Looks a resource up: an override file first, then the compiled-in picture.
// Each resource is decoded once per override folder and then shared.
ResourceLookup LookUpResource(ResourceType type, int id);

// Receives one line per override file that is refused (with the file and the
// reason) and per .png file in the override folders whose name gives no id.
// A line is reported when the file is first considered: a refused override
// when its resource is first looked up, a misnamed file when the folder is
// first read.
using ResourceWarningSink = std::function<void(const std::string& line)>;

// Replaces where the warnings go; by default each is written to standard
// error. The sink is called with the library locked and must not look
// resources up.
void SetResourceWarningSink(ResourceWarningSink sink);

// The picture of a resource; null when it failed.
std::shared_ptr<const PlainImage> LoadResourceImage(ResourceType type, int id);

}  // namespace quibblo
