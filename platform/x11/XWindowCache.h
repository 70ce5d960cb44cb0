#pragma once

#include <X11/Xlib.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/Desktop.h"

namespace quibblo::platform::x11 {

// What the desktop has already learnt about top-level windows, kept until
// the X server reports any change.
//
// Invalidation rule: the connection listens for structure and property
// changes on the root window (and so on every window directly below it), on
// each cached window and on each of that window's ancestors. Every event that
// arrives, whatever its kind, empties the whole cache before the next answer.
// A window that is created, destroyed, mapped, moved, restacked, renamed or
// retyped therefore never answers from the cache once the server has told the
// connection about it; in the moment before the news arrives the answer is
// the one the server gave a moment earlier, as any answer is by the time it
// is used. Windows that are gone are never cached.
class XWindowCache {
public:
    // Events this cache needs on a cached window and its ancestors.
    static constexpr long kWindowEvents = StructureNotifyMask | PropertyChangeMask;
    // Events it needs on the root window.
    static constexpr long kRootEvents = StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask;

    void Clear();

    // The cached record of a top-level window (or the root); null when the
    // window has to be asked about.
    const WindowInfo* Find(Window window) const;
    void Store(const WindowInfo& info);

    const std::optional<std::vector<WindowInfo>>& TopLevels() const { return topLevels_; }
    void StoreTopLevels(std::vector<WindowInfo> windows) { topLevels_ = std::move(windows); }

    // True when the connection already asked for this window's events; the
    // selection outlives the cache's contents.
    bool Watches(Window window) const { return watched_.contains(window); }
    void MarkWatched(Window window) { watched_.insert(window); }
    // A destroyed window's id may be given to a new window later.
    void Unwatch(Window window) { watched_.erase(window); }

private:
    std::map<Window, WindowInfo> windows_;
    std::optional<std::vector<WindowInfo>> topLevels_;
    std::set<Window> watched_;
};

}  // namespace quibblo::platform::x11
