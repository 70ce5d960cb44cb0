/*
 * Builds the metrics object as one line of JSON; its values are numbers and a boolean, so nothing
 * needs quoting or escaping.
 */
#include "JsonOutput.h"

namespace quibblo::board_tool {

std::string MetricsJson(const MoveMetrics& metrics) {
    return "{\"cleared\":" + std::to_string(metrics.cleared) + ",\"height\":" + std::to_string(metrics.height) +
           ",\"spread\":" + std::to_string(metrics.spread) +
           ",\"markedHit\":" + (metrics.markedHit ? "true" : "false") +
           ",\"bubbles\":" + std::to_string(metrics.bubbles) + "}";
}

}  // namespace quibblo::board_tool
