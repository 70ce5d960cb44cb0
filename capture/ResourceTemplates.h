#pragma once

#include <memory>

#include "capture/PixelBuffer.h"
#include "capture/ScaledTemplate.h"
#include "capture/SearchTemplate.h"
#include "engine/GameMapping.h"
#include "platform/Geometry.h"

namespace quibblo {

// Bitmap resources made ready for comparison once and then shared: each is
// prepared again only when the resource library hands out another picture
// for the id (after the override folder changed). Null when the resource
// cannot be loaded. Safe to call from any thread.

// For the template search.
std::shared_ptr<const SearchTemplate> ResourceSearchTemplate(int id);

// For the comparisons at fixed points (MatchAt).
std::shared_ptr<const PixelBuffer> ResourcePixelBuffer(int id);

// As the screen shows it with its top-left pixel at game-area point at when
// the game is drawn at scale (made once per place and scale).
std::shared_ptr<const ScaledTemplate> ResourceScaledTemplate(int id, platform::Point at, DisplayScale scale);

}  // namespace quibblo
