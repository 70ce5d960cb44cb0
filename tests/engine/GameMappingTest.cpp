#include "engine/GameMapping.h"

#include <gtest/gtest.h>

#include "engine/GameGeometry.h"

namespace quibblo {
namespace {

using platform::Point;
using platform::Rect;

// One to one, the mapping is the origin plus the point, whatever the sign:
// the positions every read and click has always used.
TEST(GameMapping, OneToOneIsTheOriginPlusThePoint) {
    const GameMapping mapping = GameMapping::FromAnchor({600, 80}, {});
    EXPECT_EQ(mapping.Origin(), (Point{600 - 556, 80 - 30}));
    EXPECT_EQ(mapping.Anchor(), (Point{600, 80}));
    for (const Point p : {Point{0, 0}, Point{699, 499}, Point{-5, -7}, Point{146, 72}}) {
        EXPECT_EQ(mapping.ToWindow(p), (Point{44 + p.x, 50 + p.y}));
        EXPECT_EQ(mapping.ToGame(mapping.ToWindow(p)), p);
    }
    EXPECT_EQ(mapping.AreaCentre({146, 72}, {35, 35}), (Point{44 + 146 + 17, 50 + 72 + 17}));
    EXPECT_EQ(mapping.AreaToWindow({95, 0, 700, 500}), (Rect{44 + 95, 50, 44 + 700, 50 + 500}));
}

// Scaled, a game pixel covers scale x scale window pixels from origin +
// scale x p: its centre, a cell's centre and the anchor land where the
// browser draws them.
TEST(GameMapping, ScaledPointsLandOnTheScaledCentres) {
    struct Case {
        int percent;
        Point gamePoint;
        Point pixelCentre;  // window pixel under the game pixel's centre
        Point cellCentre;   // centre of the 35 x 35 square from gamePoint
    };
    const Case cases[] = {
        {150, {0, 0}, {0, 0}, {26, 26}},          {150, {1, 1}, {2, 2}, {27, 27}},
        {150, {146, 72}, {219, 108}, {245, 134}}, {200, {146, 72}, {293, 145}, {327, 179}},
        {125, {146, 72}, {183, 90}, {204, 111}},  {175, {699, 499}, {1224, 874}, {1253, 903}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const GameMapping mapping({10, 20}, {c.percent});
        EXPECT_EQ(mapping.ToWindow(c.gamePoint), (Point{10 + c.pixelCentre.x, 20 + c.pixelCentre.y}));
        EXPECT_EQ(mapping.AreaCentre(c.gamePoint, {35, 35}), (Point{10 + c.cellCentre.x, 20 + c.cellCentre.y}));
    }
}

// Every scale in whole percent: the window pixel under a game pixel's centre
// belongs to that game pixel, the anchor found gives back the origin it was
// found from, and the game area's window rectangle spans scale x its size.
TEST(GameMapping, RoundTripsAtEveryScale) {
    for (int percent = kOneToOnePercent; percent <= kMaxScalePercent; ++percent) {
        SCOPED_TRACE(percent);
        const GameMapping mapping({-37, 123}, {percent});
        for (int x = -3; x < 720; x += 7) {
            const Point p{x, (x * 5) % 500};
            ASSERT_EQ(mapping.ToGame(mapping.ToWindow(p)), p);
        }
        EXPECT_EQ(GameMapping::FromAnchor(mapping.Anchor(), {percent}), mapping);
        const Rect area = mapping.AreaToWindow({0, 0, 700, 500});
        EXPECT_EQ(area.left, -37);
        EXPECT_EQ(area.top, 123);
        EXPECT_EQ(area.Width(), 7 * percent);
        EXPECT_EQ(area.Height(), 5 * percent);
    }
}

}  // namespace
}  // namespace quibblo
