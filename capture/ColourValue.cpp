/*
 * Compares two packed colours, either by their largest single channel difference or by the length
 * of their difference vector.
 */
#include "capture/ColourValue.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ColourVector.h"

namespace quibblo {
namespace {

ColourVector AsVector(ColourValue colour) {
    ColourVector vector;
    vector.Set(RedOf(colour), GreenOf(colour), BlueOf(colour));
    return vector;
}

}  // namespace

// For (10, 20, 30) and (13, 24, 30) the channel differences are 3, 4 and 0, so this gives 4 while
// ColourDistance gives 5.
int LargestChannelDifference(ColourValue first, ColourValue second) {
    return std::max({std::abs(RedOf(first) - RedOf(second)), std::abs(GreenOf(first) - GreenOf(second)),
                     std::abs(BlueOf(first) - BlueOf(second))});
}

double ColourDistance(ColourValue first, ColourValue second) {
    ColourVector difference;
    AsVector(first).Difference(AsVector(second), difference);
    return difference.Length();
}

bool ColoursWithin(ColourValue first, ColourValue second, double limit) {
    return ColourDistance(first, second) <= limit;
}

}  // namespace quibblo
