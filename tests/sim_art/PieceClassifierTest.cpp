/*
 * Checks the classifiers for board cells and loose pieces against pictures whose contents are
 * known. Most tests build a scene, render it, cut a capture from it and compare what is read with
 * what the scene holds; one paints a single pixel by hand instead. Scenes and layouts speak in
 * game-area coordinates but a capture starts at kCaptureOffsetX, so each call takes that offset
 * off x. Expected kinds go through ToPieceKind, as the demo game and the reader have separate
 * enums.
 */
#include "capture/PieceClassifier.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "GameCapture.h"
#include "engine/GameGeometry.h"
#include "sim/PieceArt.h"
#include "sim/Random.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"
#include "sim/bridge/ToPieceKind.h"

namespace quibblo {
namespace {

// Every piece the game can show: each plain colour plain, pinned and marked,
// the bubble, the six pair kinds, and the empty cell.
std::vector<sim::Piece> AllVariants() {
    // Empty must stay first: the scrambled boards use index 0 for an empty cell and draw the other
    // variants from 1 to v - 1.
    std::vector<sim::Piece> v{{sim::Kind::Empty}};
    for (int k = static_cast<int>(sim::Kind::Blue); k <= static_cast<int>(sim::Kind::Fish); ++k) {
        const auto kind = static_cast<sim::Kind>(k);
        v.push_back({kind});
        if (sim::IsPlain(kind)) {
            v.push_back({kind, false, true});
            v.push_back({kind, true, false});
        }
    }
    return v;
}

std::string Describe(const sim::Piece& p) {
    return std::string(sim::KindName(p.kind)) + (p.marked ? " marked" : "") + (p.pinned ? " pinned" : "");
}

// Boards filled with every variant in a scrambled order, in every layout and
// in both looks of the marked pieces: each cell must read back as drawn.
TEST(PieceClassifierTest, EveryVariantReadsBackInEveryLayoutBesideEveryKind) {
    const KindTemplates templates = LoadKindTemplates();
    const std::vector<sim::Piece> variants = AllVariants();
    const int v = static_cast<int>(variants.size());
    std::set<std::pair<int, int>> besides;  // (variant, neighbour's kind) seen
    for (int layout = 0; layout < 5; ++layout) {
        const sim::geo::Layout& l = sim::geo::kLayouts[layout];
        for (int board = 0; board < 6; ++board) {
            // The seed differs for each board and is the same on every run, for example 23 for
            // layout 2, board 3, so a failure can be repeated.
            sim::Random random(static_cast<std::uint64_t>(layout * 10 + board));
            std::vector<sim::Specimen> pieces;
            // Remembers which variant went into each cell, as the expected answer for both looks
            // and for the neighbour check.
            std::vector<std::vector<int>> index(sim::geo::kRows, std::vector<int>(l.columns));
            for (int r = 0; r < sim::geo::kRows; ++r) {
                for (int k = 0; k < l.columns; ++k) {
                    // A quarter of the cells empty, the rest any variant.
                    index[r][k] = random.Chance(25) ? 0 : 1 + random.Below(v - 1);
                    pieces.push_back({variants[index[r][k]], {r, k}});
                }
            }
            for (int phase = 0; phase < 2; ++phase) {
                auto scene = sim::SpecimenScene(layout, pieces, phase);
                const PixelBuffer capture = test::CaptureOf(sim::Render(scene->GetGame()));
                for (int r = 0; r < sim::geo::kRows; ++r) {
                    for (int k = 0; k < l.columns; ++k) {
                        const sim::Piece& drawn = variants[index[r][k]];
                        Cell cell;
                        cell.marked = true;  // stale flags from an earlier read must go
                        cell.pinned = true;
                        // The cell's left edge is worked out in game-area coordinates and then
                        // moved into the capture's. The row's top needs no shift because the
                        // capture starts at y = 0.
                        const bool found =
                            ClassifyCell(cell, templates, capture,
                                         l.boardLeft + game_geometry::kCellPitch * k - test::kCaptureOffsetX,
                                         game_geometry::RowTop(r));
                        const std::string where = Describe(drawn) + " at row " + std::to_string(r) + " column " +
                                                  std::to_string(k) + " layout " + std::to_string(layout) + " look " +
                                                  std::to_string(phase);
                        ASSERT_EQ(found, drawn.kind != sim::Kind::Empty) << where;
                        ASSERT_EQ(cell.kind, ToPieceKind(drawn.kind)) << where;
                        ASSERT_EQ(cell.marked, drawn.marked) << where;
                        ASSERT_EQ(cell.pinned, drawn.pinned) << where;
                        for (auto [dr, dk] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                            if (r + dr >= 0 && r + dr < sim::geo::kRows && k + dk >= 0 && k + dk < l.columns) {
                                // Only the neighbour's kind is noted, not its marks, because the
                                // final check asks for each variant beside each kind. Cells at the
                                // border simply have fewer neighbours.
                                besides.insert({index[r][k], static_cast<int>(variants[index[r + dr][k + dk]].kind)});
                            }
                        }
                    }
                }
            }
        }
    }
    // The boards did put every variant beside every kind.
    for (int i = 0; i < v; ++i) {
        // Guards the test's own coverage. Changing the seeds, the number of boards or the share of
        // empty cells can leave a pair out and fail here even when every cell was read correctly.
        for (int kind = 0; kind < sim::kKindCount; ++kind) {
            EXPECT_TRUE(besides.count({i, kind}))
                << Describe(variants[i]) << " never beside " << sim::KindName(static_cast<sim::Kind>(kind));
        }
    }
}

// One pixel of the right colour on a flat dark area is enough for a cell to be found. The cell's
// corner is at (200, 100), so the painted pixel is at (220, 127).
TEST(PieceClassifierTest, KeyPixelAloneIdentifiesTheColour) {
    const KindTemplates templates = LoadKindTemplates();
    sim::Image area(sim::geo::kAreaWidth, sim::geo::kAreaHeight, sim::MakeRgb(20, 20, 20));
    // (6, 182, 26) at (x + 20, y + 27) reads as Green.
    area.Set(200 + 20, 100 + 27, sim::MakeRgb(6, 182, 26));
    Cell cell;
    EXPECT_TRUE(ClassifyCell(cell, templates, test::CaptureOf(area), 200 - test::kCaptureOffsetX, 100));
    EXPECT_EQ(cell.kind, PieceKind::Green);
    Cell empty;
    // The same picture read 100 pixels further right has only the background at its key pixel
    // (320, 127), so nothing is found.
    EXPECT_FALSE(ClassifyCell(empty, templates, test::CaptureOf(area), 300 - test::kCaptureOffsetX, 100));
    EXPECT_EQ(empty.kind, PieceKind::Empty);
}

// Tries every position of the loose area, not just the expected ones, so a hit one pixel beside a
// key point fails too. A miss must leave the cell's kind Empty.
TEST(PieceClassifierTest, LoosePiecesAreFoundOnlyAtTheirKeyPointsWithTheirColour) {
    std::vector<sim::Pt> keys;
    auto scene = sim::LooseSpecimenScene(2, keys);
    const PixelBuffer capture = test::CaptureOf(sim::Render(scene->GetGame()));
    const int left = scene->GetGame().Layout().boardLeft;
    int hits = 0;
    for (int x = left; x < sim::geo::kLooseRight; ++x) {
        for (int y = sim::geo::kLooseTop; y < sim::geo::kLooseBottom; ++y) {
            Cell cell;
            if (!ClassifyLoosePiece(cell, capture, x - test::kCaptureOffsetX, y)) {
                EXPECT_EQ(cell.kind, PieceKind::Empty);
                continue;
            }
            ++hits;
            bool atKey = false;
            // The scene's keys and PlainPalettes share their order, so index i gives both the
            // place and the colour expected there.
            for (int i = 0; i < sim::kPlainCount; ++i) {
                if (keys[i].x == x && keys[i].y == y) {
                    atKey = true;
                    EXPECT_EQ(cell.kind, ToPieceKind(sim::PlainPalettes()[i].kind)) << "at " << x << "," << y;
                }
            }
            EXPECT_TRUE(atKey) << "stray hit at " << x << "," << y;
        }
    }
    // Each position is tried once and each hit must be at a key, so this count shows that no key
    // was missed.
    EXPECT_EQ(hits, sim::kPlainCount);
}

TEST(PieceClassifierTest, FallingPiecesOfTheRoundAreFoundWhereTheGameHasThem) {
    auto scene = sim::ScreenScene(sim::Screen::LooseRound);
    const sim::Game& g = scene->GetGame();
    // Without loose pieces the loop below would check nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(g.LoosePieces().empty());
    const PixelBuffer capture = test::CaptureOf(sim::Render(g));
    for (const sim::LoosePiece& p : g.LoosePieces()) {
        Cell cell;
        EXPECT_TRUE(ClassifyLoosePiece(cell, capture, p.x - test::kCaptureOffsetX, p.y));
        EXPECT_EQ(cell.kind, ToPieceKind(p.kind));
    }
}

}  // namespace
}  // namespace quibblo
