#pragma once

#include "engine/GameGeometry.h"
#include "platform/Geometry.h"

namespace quibblo {

// The display scales the game is read at, in whole percent, as desktops set
// them (Windows, GNOME and KDE offer whole percents from 100 to 200).
inline constexpr int kOneToOnePercent = 100;
inline constexpr int kMaxScalePercent = 200;

// The scale at which the game is drawn on the screen. Above 100 % the game
// is read as browsers draw a canvas on a scaled display: each screen pixel
// shows the game at its centre, filtered bilinearly (ScaleSampling).
struct DisplayScale {
    int percent = kOneToOnePercent;

    bool IsOneToOne() const { return percent == kOneToOnePercent; }
    double Factor() const { return percent / 100.0; }
    friend bool operator==(const DisplayScale&, const DisplayScale&) = default;
};

// The one mapping from the game area to the game window: a game-area point p
// lies at origin + scale x p of the window (window coordinates: relative to
// the window's outer rectangle). The game area's pixel (x, y) covers the
// window from origin + scale x (x, y) to origin + scale x (x + 1, y + 1); the
// origin is a whole window pixel, as browsers and the demo game place a
// scaled game on whole screen pixels. Every game-area position that becomes
// a window or screen position goes through here: the anchor, the capture,
// the cells' centres, buttons and the loose pieces. All arithmetic is
// exact: at 100 % each game pixel is the window pixel origin + p.
class GameMapping {
public:
    GameMapping() = default;
    GameMapping(platform::Point origin, DisplayScale scale) : origin_(origin), scale_(scale) {}

    // The mapping whose anchor picture is centred on the window pixel
    // anchor, as the anchor search finds it.
    static GameMapping FromAnchor(platform::Point anchor, DisplayScale scale);

    platform::Point Origin() const { return origin_; }
    DisplayScale Scale() const { return scale_; }

    // The window pixel under the middle of the game-area rectangle of size
    // whose top-left pixel is corner: for a single pixel the window pixel
    // under its centre, for a cell the centre of its square.
    platform::Point AreaCentre(platform::Point corner, platform::Size size) const;
    platform::Point ToWindow(platform::Point gamePoint) const { return AreaCentre(gamePoint, {1, 1}); }
    // The window pixels whose centres lie inside the game-area rectangle
    // (right and bottom excluded, in and out).
    platform::Rect AreaToWindow(const platform::Rect& gameArea) const;
    // The game-area pixel that the window pixel's centre lies in.
    platform::Point ToGame(platform::Point windowPoint) const;
    // The window pixel under the anchor picture's centre.
    platform::Point Anchor() const { return ToWindow(game_geometry::kAnchor); }

    friend bool operator==(const GameMapping&, const GameMapping&) = default;

private:
    platform::Point origin_;
    DisplayScale scale_;
};

// floor(percent x twice / 200): the whole pixels that scale x (twice / 2)
// spans, for a position given in half pixels.
int ScaledHalfPixels(int percent, int twice);

}  // namespace quibblo
