/*
 * Draws whole game screens into memory and checks single pixels, so a change in the artwork or the
 * board geometry shows up without a window. The scenes supply a ready Game, a test may swap its
 * well, and Render turns it into an Image. Pixel positions are built from the geo constants and
 * the layout's left edge.
 */
#include "sim/Renderer.h"

#include <gtest/gtest.h>

#include "sim/PieceArt.h"
#include "sim/Scenes.h"

namespace quibblo::sim {
namespace {

// The y values on a vertical line where the edge-marker colour shows.
std::vector<int> MarkerYs(const Image& img, int x) {
    // Scans from top to bottom, so the result is in ascending order and front() and back() are the
    // highest and lowest marker pixels on that line. It is empty when the colour is absent.
    std::vector<int> ys;
    for (int y = 0; y < img.Height(); ++y) {
        if (img.Get(x, y) == geo::kEdgeMarkerColour) {
            ys.push_back(y);
        }
    }
    return ys;
}

TEST(RendererTest, EdgeMarkersShowOnlyBesideTheNearlyFullRow) {
    auto scene = LayoutScene(2);
    Game& g = scene->GetGame();
    Well w(8, 4);
    g.SetWell(w);
    EXPECT_TRUE(MarkerYs(Render(g), geo::kRightMarkerX).empty());
    EXPECT_TRUE(MarkerYs(Render(g), geo::kLeftMarkerX).empty());

    for (int k = 0; k < 7; ++k) {  // seven of eight columns reach row 8
        for (int r = 0; r <= 8; ++r) {
            w.At(r, k) = {r % 2 ? Kind::Red : Kind::Green};
        }
    }
    g.SetWell(w);
    const Image nearlyFull = Render(g);
    const std::vector<int> right = MarkerYs(nearlyFull, geo::kRightMarkerX);
    ASSERT_FALSE(right.empty());
    // Integer division turns a pixel into a row: row 8 spans the offsets 8 * kCellPitch to 9 *
    // kCellPitch - 1. Checking the first and the last pixel places the whole marker in that row.
    EXPECT_EQ((right.front() - geo::kBoardTop) / geo::kCellPitch, 8);
    EXPECT_EQ((right.back() - geo::kBoardTop) / geo::kCellPitch, 8);
    EXPECT_TRUE(MarkerYs(nearlyFull, geo::kLeftMarkerX).empty());

    for (int r = 0; r <= 8; ++r) {
        w.At(r, 7) = {Kind::Blue};
    }
    g.SetWell(w);
    const std::vector<int> left = MarkerYs(Render(g), geo::kLeftMarkerX);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ((left.front() - geo::kBoardTop) / geo::kCellPitch, 8);
}

TEST(RendererTest, NoScreenUsesTheTransparentWhite) {
    auto scenes = ScreenScenes();
    scenes.push_back(BusyScene());
    for (const auto& scene : scenes) {
        const Image img = Render(scene->GetGame());
        ASSERT_EQ(img.Width(), geo::kAreaWidth);
        ASSERT_EQ(img.Height(), geo::kAreaHeight);
        for (Rgb c : img.Pixels()) {
            ASSERT_NE(c, 0xFFFFFFu) << scene->Name();
        }
    }
}

TEST(RendererTest, PiecesCarryTheirCornerAndKeyPixels) {
    const SpecimenBoard board = PieceSpecimenBoard();
    auto scene = SpecimenScene(board.layoutIndex, board.pieces, 0);
    const Image img = Render(scene->GetGame());
    const int left = scene->GetGame().Layout().boardLeft;
    for (int i = 0; i < kPlainCount; ++i) {
        const PlainPalette& p = PlainPalettes()[i];
        const int x = left + geo::kCellPitch * i;
        const int y = geo::kBoardTop;  // row 0 holds the plain piece
        for (int j = 0; j < p.cornerH; ++j) {
            for (int c = 0; c < p.cornerW; ++c) {
                // The corner is stored line by line: with a cornerW of 4, pixel c = 2 on line j =
                // 1 is entry 6.
                EXPECT_EQ(img.Get(x + c, y + j), FromColourRef(p.corner[j * p.cornerW + c])) << KindName(p.kind);
            }
        }
        EXPECT_EQ(img.Get(x + 20, y + 13), FromColourRef(p.keys[0])) << KindName(p.kind);
        EXPECT_EQ(img.Get(x + 20, y + 27), FromColourRef(p.keys[1])) << KindName(p.kind);
        EXPECT_EQ(img.Get(x, y + 32), FromColourRef(p.keys[2])) << KindName(p.kind);
    }
}

}  // namespace
}  // namespace quibblo::sim
