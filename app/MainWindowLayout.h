#pragma once

#include <array>
#include <optional>

#include "platform/Geometry.h"

namespace quibblo {

// The main window's controls, by the ids the window and the skin use.
enum class ControlId {
    BoardView = 1000,
    StartButton = 1004,
    ShowHintButton = 1011,
    PlayHintButton = 1012,
    CollapseButton = 1013,
    TickerArea = 1027,
};

// One control of the main window and its rectangle in pixels of the client area.
struct PlacedControl {
    ControlId id;
    platform::Rect rect;
};

// The main window laid out in pixels.
struct MainWindowLayout {
    platform::Size client;
    std::array<PlacedControl, 6> controls;
    // How much shorter the window is while collapsed: the whole board band.
    int collapseOffset = 0;

    const platform::Rect& RectOf(ControlId id) const;
};

// The size of a dialog unit: a quarter of the font's average character
// width and an eighth of its height.
struct DialogBaseUnits {
    int charWidth = 0;
    int charHeight = 0;
};

// The layout of the window's dialog template in pixels for a font. extra
// is room beyond the template's size: the board view takes all of it, the
// controls below move down with it and the button row stays centred.
// lowerBandHeight is the height of the skin's band below the board, which
// a collapsed window keeps.
MainWindowLayout LayOutMainWindow(DialogBaseUnits units, platform::Size extra, int lowerBandHeight);

// The client size the window is given on a screen of the given dots per
// inch (the mean of the horizontal and vertical values): nothing up to 96;
// above that a little wider than the skin and taller by a step of the dpi.
std::optional<platform::Size> ClientSizeForDpi(int dpi, platform::Size skin);

// Where a window whose last place was `window` goes on a screen whose free
// area (without panels and docks) is `screen`: moved just far enough to lie
// inside it, its top-left corner first when it is larger than the area.
platform::Rect FitOnScreen(const platform::Rect& window, const platform::Rect& screen);

}  // namespace quibblo
