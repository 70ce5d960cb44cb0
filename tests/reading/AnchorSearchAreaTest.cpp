/*
 * Fixes the window areas in which the anchor is searched for and the order in which they are
 * tried.
 */
#include "capture/AnchorSearchArea.h"

#include <gtest/gtest.h>

namespace quibblo {
namespace {

TEST(AnchorSearchArea, RegionsCoverTheWindowInHalvesAndBands) {
    const platform::Size window{1001, 701};
    const platform::Point hit{600, 80};
    struct Case {
        int region;
        InclusiveArea area;
    };
    // 1001 x 701 is odd both ways, so halves round down to 500 and 350. Bands 5 and 6 reach 30 to
    // either side of those middles, and region 7 reaches 25 around the hit: 600 - 25 = 575, 80 -
    // 25 = 55.
    const Case cases[] = {
        {1, {0, 0, 500, 350}},   {2, {500, 0, 1001, 350}}, {3, {0, 350, 500, 701}},  {4, {500, 350, 1001, 701}},
        {5, {470, 0, 530, 701}}, {6, {0, 320, 1001, 380}}, {7, {575, 55, 625, 105}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnchorSearchRegion(c.region, window, hit), c.area) << "region " << c.region;
    }
}

TEST(AnchorSearchArea, SweepCyclesThroughSixRegionsAndRestartsAfterTheLock) {
    int region = 0;
    for (int expected : {1, 2, 3, 4, 5, 6, 1}) {
        region = NextSearchRegion(region, false);
        EXPECT_EQ(region, expected);
    }
    region = NextSearchRegion(region, true);
    EXPECT_EQ(region, kLockedRegion);
    EXPECT_EQ(NextSearchRegion(region, true), kLockedRegion);
    EXPECT_EQ(NextSearchRegion(region, false), 1);
}

}  // namespace
}  // namespace quibblo
