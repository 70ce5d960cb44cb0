#pragma once

#include <string_view>

#include "platform/Desktop.h"

namespace quibblo {

// Child titles are looked at only up to this length.
inline constexpr std::size_t kChildTitleLimit = 16768;

// The first descendant of parent (depth first) whose title holds text; with
// caseSensitive false the letters are compared without regard to case.
// kNoWindow when none does.
platform::WindowHandle FindChildWindowByTitle(const platform::Desktop& desktop, platform::WindowHandle parent,
                                              std::string_view text, bool caseSensitive);

// A point given relative to a window's outer rectangle, in screen
// coordinates. A window that is gone is taken to be at (0, 0).
platform::Point WindowPointToScreen(const platform::Desktop& desktop, platform::WindowHandle window, int x, int y);

}  // namespace quibblo
