#pragma once

#include <string_view>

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
}  // namespace StatusText

}  // namespace quibblo
