#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "engine/GameMapping.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace quibblo {

// Where the game is on the screen: the window that shows it, the last one
// found, and where and at what scale the game area lies inside it. Board
// reading writes them; move execution and the controller read them from any
// thread. The mapping is read and written whole, so that a reader never
// pairs the position of one search with the scale of another.
class GamePlacement {
public:
    // The game window in use; kNoWindow while none is, or once it is forgotten.
    std::atomic<platform::WindowHandle> gameWindow{platform::kNoWindow};
    // The last game window found; kept after gameWindow is forgotten.
    std::atomic<platform::WindowHandle> lastGameWindow{platform::kNoWindow};

    // Where the screen recogniser found the game area in the game window and
    // at what scale; nothing while unknown.
    std::optional<GameMapping> Mapping() const {
        std::lock_guard lock(mutex_);
        return mapping_;
    }
    void SetMapping(std::optional<GameMapping> mapping) {
        std::lock_guard lock(mutex_);
        mapping_ = mapping;
    }
    // The window pixel under the anchor picture's centre, (0, 0) while the
    // game area is not placed.
    platform::Point Anchor() const {
        const std::optional<GameMapping> mapping = Mapping();
        return mapping ? mapping->Anchor() : platform::Point{};
    }

private:
    mutable std::mutex mutex_;
    std::optional<GameMapping> mapping_;
};

}  // namespace quibblo
