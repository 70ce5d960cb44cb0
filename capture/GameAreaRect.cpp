#include "capture/GameAreaRect.h"

#include <algorithm>

#include "engine/GameGeometry.h"

namespace quibblo {
namespace {

constexpr int kCaptureBeyondRight = 45;
constexpr int kCaptureAboveBottom = 20;
// The screen columns left of the capture offset that reading a scaled game
// back there weighs (ScaleKernels reach at most this far).
constexpr int kReadBackMargin = 16;

}  // namespace

platform::Rect GameAreaRect(const platform::Rect& outer, const GameMapping& mapping) {
    const platform::Rect area = mapping.AreaToWindow(
        {game_geometry::kCaptureOffsetX, 0, game_geometry::kAreaSize.width, game_geometry::kAreaSize.height});
    const int margin = mapping.Scale().IsOneToOne() ? 0 : kReadBackMargin;
    return {outer.left + area.left - margin, outer.top + area.top, outer.right + kCaptureBeyondRight,
            outer.bottom - kCaptureAboveBottom};
}

platform::Point GameOriginInCapture(const platform::Rect& outer, const GameMapping& mapping,
                                    const platform::Rect& captureRect) {
    const platform::Point origin = mapping.Origin();
    return {outer.left + origin.x - std::max(captureRect.left, 0), outer.top + origin.y - std::max(captureRect.top, 0)};
}

}  // namespace quibblo
