#pragma once

#include <string>

#include "engine/MoveMetrics.h"

namespace quibblo::board_tool {

// {"cleared":n,"height":n,"spread":n,"markedHit":false,"bubbles":n}
std::string MetricsJson(const MoveMetrics& metrics);

}  // namespace quibblo::board_tool
