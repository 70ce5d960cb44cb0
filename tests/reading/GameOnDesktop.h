#pragma once

#include <functional>
#include <memory>

#include "engine/PieceKind.h"
#include "platform/fake/FakeDesktop.h"
#include "sim/Image.h"
#include "sim/Piece.h"

namespace quibblo::testing {

// The demo game's colours (0x00RRGGBB) as colour values (0x00BBGGRR).
inline std::uint32_t ToColourValue(sim::Rgb rgb) {
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// Draws a light page with a picture of the game area on it at offset (window
// coordinates), as a browser shows the game inside its page.
inline void DrawGameArea(platform::WindowCanvas& canvas, const sim::Image& picture, platform::Point offset) {
    const platform::Rect visible = canvas.VisibleArea();
    canvas.Fill(visible, 0xF0F0F0);
    const int left = std::max(visible.left, offset.x);
    const int top = std::max(visible.top, offset.y);
    const int right = std::min(visible.right, offset.x + picture.Width());
    const int bottom = std::min(visible.bottom, offset.y + picture.Height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            canvas.Set(x, y, ToColourValue(picture.Get(x - offset.x, y - offset.y)));
        }
    }
}

// The assistant's kind for a kind of the demo game.
inline PieceKind ToPieceKind(sim::Kind kind) {
    switch (kind) {
        case sim::Kind::Empty: return PieceKind::Empty;
        case sim::Kind::Blue: return PieceKind::Blue;
        case sim::Kind::Green: return PieceKind::Green;
        case sim::Kind::Orange: return PieceKind::Orange;
        case sim::Kind::Purple: return PieceKind::Purple;
        case sim::Kind::Red: return PieceKind::Red;
        case sim::Kind::Yellow: return PieceKind::Yellow;
        case sim::Kind::Bubble: return PieceKind::Bubble;
        case sim::Kind::StarOutline: return PieceKind::StarOutline;
        case sim::Kind::Star: return PieceKind::Star;
        case sim::Kind::HeartOutline: return PieceKind::HeartOutline;
        case sim::Kind::Heart: return PieceKind::Heart;
        case sim::Kind::FishOutline: return PieceKind::FishOutline;
        case sim::Kind::Fish: return PieceKind::Fish;
    }
    return PieceKind::Empty;
}

}  // namespace quibblo::testing
