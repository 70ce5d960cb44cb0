/*
 * Holds window records in a map keyed by window id; storing a window again replaces its record.
 */
#include "platform/x11/XWindowCache.h"

namespace quibblo::platform::x11 {

void XWindowCache::Clear() {
    windows_.clear();
    topLevels_.reset();
}

// The pointer leads into the map, so it must not be used after Clear.
const WindowInfo* XWindowCache::Find(Window window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

void XWindowCache::Store(const WindowInfo& info) { windows_[static_cast<Window>(info.handle)] = info; }

}  // namespace quibblo::platform::x11
