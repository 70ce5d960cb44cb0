#include "capture/GameAreaRect.h"

#include "engine/GameGeometry.h"

namespace quibblo {
namespace {

constexpr int kCaptureBeyondRight = 45;
constexpr int kCaptureAboveBottom = 20;

}  // namespace

platform::Rect GameAreaRect(const platform::Rect& outer, platform::Point anchor) {
    using game_geometry::kAnchor;
    using game_geometry::kCaptureOffsetX;
    return {outer.left + anchor.x - (kAnchor.x - kCaptureOffsetX), outer.top + anchor.y - kAnchor.y,
            outer.right + kCaptureBeyondRight, outer.bottom - kCaptureAboveBottom};
}

}  // namespace quibblo
