#pragma once

#include <atomic>

#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace quibblo {

// Where the game is on the screen: the window that shows it, the last one
// found and the anchor inside it. Board reading writes them; move execution
// and the controller read them from any thread without a lock.
struct GamePlacement {
    // The game window in use; kNoWindow while none is, or once it is forgotten.
    std::atomic<platform::WindowHandle> gameWindow{platform::kNoWindow};
    // The last game window found; kept after gameWindow is forgotten.
    std::atomic<platform::WindowHandle> lastGameWindow{platform::kNoWindow};
    // Where the screen recogniser found the game area, relative to the game
    // window's outer rectangle; (0, 0) while unknown.
    std::atomic<platform::Point> gameAnchor{platform::Point{}};
};

}  // namespace quibblo
