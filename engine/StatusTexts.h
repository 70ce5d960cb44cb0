#pragma once

#include <optional>
#include <string_view>

#include "platform/Desktop.h"

namespace quibblo {

// The status line texts set while finding, recognising and reading the game.
namespace StatusText {
inline constexpr std::string_view GameNotFound = "Game not found";
inline constexpr std::string_view Playing = "Playing";
inline constexpr std::string_view Waiting = "Waiting";
inline constexpr std::string_view ShowingScore = "Showing Score";
inline constexpr std::string_view ShowingSplash = "Showing Splash";
inline constexpr std::string_view StartingNewGame = "Starting new game";
inline constexpr std::string_view ShowingWindow = "Showing window";
inline constexpr std::string_view PaletteDisplay = "256 color mode is not supported";
inline constexpr std::string_view MonitoringGame = "Monitoring game";
inline constexpr std::string_view GameWindowCovered = "Game window covered";
// The game's anchor picture is seen, but not at what display scale.
inline constexpr std::string_view ScaleUnmeasured = "Scale not measured";
inline constexpr std::string_view AwaitingPermission = "Waiting for permission to see the screen";
inline constexpr std::string_view SharingRefused = "Screen sharing refused";
inline constexpr std::string_view SharingEnded = "Screen sharing ended";
}  // namespace StatusText

// The status while the desktop may not be seen; nothing while it may.
inline std::optional<std::string_view> DesktopAccessStatus(platform::DesktopAccess access) {
    switch (access) {
        case platform::DesktopAccess::Pending: return StatusText::AwaitingPermission;
        case platform::DesktopAccess::Refused: return StatusText::SharingRefused;
        case platform::DesktopAccess::Ended: return StatusText::SharingEnded;
        case platform::DesktopAccess::Granted: break;
    }
    return std::nullopt;
}

// Whether the desktop may never be seen again in this run.
inline bool DesktopAccessLost(platform::DesktopAccess access) {
    return access == platform::DesktopAccess::Refused || access == platform::DesktopAccess::Ended;
}

}  // namespace quibblo
