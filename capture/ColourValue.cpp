#include "capture/ColourValue.h"

#include "engine/ColorVector.h"

namespace quibblo {
namespace {

ColorVector AsVector(ColourValue colour)
{
    ColorVector vector;
    vector.Set(RedOf(colour), GreenOf(colour), BlueOf(colour));
    return vector;
}

}  // namespace

double ColourDistance(ColourValue first, ColourValue second)
{
    ColorVector difference;
    AsVector(first).Difference(AsVector(second), difference);
    return difference.Length();
}

bool ColoursWithin(ColourValue first, ColourValue second, double limit)
{
    return ColourDistance(first, second) <= limit;
}

}  // namespace quibblo
