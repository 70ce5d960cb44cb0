/*
 * Turns bitmap resources into the forms that matching needs and keeps each result for later calls.
 * Each public function owns a static cache, created on its first call, and supplies the step that
 * builds its form. The cache asks the resource library for the picture every time and rebuilds
 * only when that picture is a different object.
 */
#include "capture/ResourceTemplates.h"

#include <map>
#include <mutex>
#include <tuple>

#include "resources/ResourceLibrary.h"

namespace quibblo {
namespace {

// One prepared form per id (and variant of preparing it), remembered with
// the picture it was made from.
template <typename Prepared, typename Variant = int>
class PreparedCache {
public:
    template <typename Prepare>
    std::shared_ptr<const Prepared> Get(int id, Prepare prepare, Variant variant = {}) {
        const std::shared_ptr<const PlainImage> picture = LoadResourceImage(ResourceType::Bitmap, id);
        if (!picture) {
            return nullptr;
        }
        // Held while prepare runs, so threads asking for the same form at once build it only once.
        // A prepare step must not call back into its own cache.
        const std::lock_guard lock(mutex_);
        Entry& entry = entries_[{id, variant}];
        // Pictures are compared by address, which is reliable because the entry keeps its source
        // alive. A null result is not remembered: the next call prepares again.
        if (entry.source != picture || !entry.prepared) {
            entry.source = picture;
            entry.prepared = prepare(picture);
        }
        return entry.prepared;
    }

private:
    struct Entry {
        std::shared_ptr<const PlainImage> source;
        std::shared_ptr<const Prepared> prepared;
    };
    std::mutex mutex_;
    std::map<std::pair<int, Variant>, Entry> entries_;
};

}  // namespace

std::shared_ptr<const SearchTemplate> ResourceSearchTemplate(int id) {
    static PreparedCache<SearchTemplate> cache;
    return cache.Get(id, [](const std::shared_ptr<const PlainImage>& picture) {
        return std::make_shared<const SearchTemplate>(*picture);
    });
}

std::shared_ptr<const PixelBuffer> ResourcePixelBuffer(int id) {
    static PreparedCache<PixelBuffer> cache;
    return cache.Get(id, [](const std::shared_ptr<const PlainImage>& picture) -> std::shared_ptr<const PixelBuffer> {
        auto buffer = std::make_shared<PixelBuffer>();
        buffer->Attach(picture);
        if (!buffer->ExtractPixels()) {
            return nullptr;
        }
        return buffer;
    });
}

std::shared_ptr<const ScaledTemplate> ResourceScaledTemplate(int id, platform::Point at, DisplayScale scale) {
    using Variant = std::tuple<int, int, int>;
    // Position and percentage are part of the key, so one id prepared at two places has two
    // entries.
    static PreparedCache<ScaledTemplate, Variant> cache;
    return cache.Get(
        id,
        [&](const std::shared_ptr<const PlainImage>& picture) {
            return std::make_shared<const ScaledTemplate>(*picture, at, scale);
        },
        Variant{at.x, at.y, scale.percent});
}

}  // namespace quibblo
