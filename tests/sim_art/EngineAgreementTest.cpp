/*
 * Plays random wells through separate models of the game and demands the same outcome from each. A
 * sim::Well is the common starting point: it is translated cell by cell with ToPieceKind into the
 * engine's grid or packed board, the same move or new row goes to both sides, and first the
 * acceptance and then the resulting cells are compared. The two move tests drive a full sim::Game
 * through pointer events and a clock they own, while the new-row test works on the Well itself.
 * Seeds are fixed, so the order of the random draws decides which wells are tested, and the
 * counters at the end prove that enough cases were reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/GridRules.h"
#include "engine/PackedBoard.h"
#include "sim/Game.h"
#include "sim/Random.h"
#include "sim/bridge/ToPieceKind.h"

namespace quibblo {
namespace {

// A closed-up well of random heights holding few colours, so that moves
// often clear and cascade, with some bubbles, pair pieces and marks.
sim::Well RandomWell(sim::Random& random, const sim::geo::Layout& l) {
    // Pieces are filled in from row 0 without gaps, which is what makes the well closed up. Groups
    // large enough to clear may already be present, so a caller that needs a settled well has to
    // clear it first.
    sim::Well w(l.columns, l.minGroup);
    for (int k = 0; k < l.columns; ++k) {
        const int h = random.Below(11);
        for (int r = 0; r < h; ++r) {
            sim::Piece p;
            const int roll = random.Below(100);
            // Out of 100 rolls, 0 to 7 give a bubble, 8 to 10 a pair piece and the other 89 a
            // plain one.
            if (roll < 8) {
                p.kind = sim::Kind::Bubble;
            } else if (roll < 11) {
                // The casts rely on the order of the enum: the six pair kinds must follow each
                // other from StarOutline, and the three colours used here from Blue.
                p.kind = static_cast<sim::Kind>(static_cast<int>(sim::Kind::StarOutline) + random.Below(6));
            } else {
                p.kind = static_cast<sim::Kind>(static_cast<int>(sim::Kind::Blue) + random.Below(3));
                p.marked = random.Chance(10);
                // A piece is pinned only when it is not marked, so no piece carries both flags.
                // The short circuit also skips the second draw for a marked piece, which shifts
                // the draws that follow.
                p.pinned = !p.marked && random.Chance(5);
            }
            w.At(r, k) = p;
        }
    }
    return w;
}

std::string Describe(const sim::Well& w, int from, int to) {
    std::string s = "move " + std::to_string(from) + "-" + std::to_string(to) + " on\n";
    for (int r = 0; r < sim::geo::kRows; ++r) {
        for (int k = 0; k < w.Columns(); ++k) {
            // One letter per cell, the first of the kind's name, so marks and pins do not appear
            // in the picture.
            s += sim::KindName(w.At(r, k).kind)[0];
        }
        s += "\n";
    }
    return s;
}

// The game on the playing screen of the layout, showing the well; its clock
// reads now.
sim::Game GameShowing(const sim::Well& well, int layout, const std::uint32_t& now) {
    // The clock is captured by reference: the caller's variable must outlive this game and its
    // copies, and advancing it moves time for all of them.
    sim::Game game(1, [&now] { return now; });
    // Levels count from 1 and layouts from 0, so layout 0 is opened by level 1.
    game.StartLevel(layout + 1);
    game.ShowScreen(sim::Screen::Playing);
    game.SetWell(well);
    // Empties the event queue, because DragInGame takes any waiting event as proof that the move
    // was accepted.
    game.TakeEvents();
    return game;
}

// Drags from column from to column to and lets every step that follows run;
// true when the game took the move.
bool DragInGame(sim::Game& game, int from, int to, std::uint32_t& now) {
    const int y = 300;
    const int left = game.Layout().boardLeft;
    // Both ends are 10 pixels inside their column at the same height, so only the column differs
    // between press and release.
    game.PointerDown(left + game_geometry::kCellPitch * from + 10, y);
    game.PointerUp(left + game_geometry::kCellPitch * to + 10, y);
    const bool took = !game.TakeEvents().empty();
    // One large jump of the clock before a single Update lets the steps after the drop run out, so
    // the caller can compare the final state.
    now += 100000;
    game.Update();
    return took;
}

// The game and the engine are written apart; every move the engine would
// consider must leave the same well in both.
TEST(EngineAgreementTest, GameAndEngineModelLeaveTheSameWellAfterEveryMove) {
    Board board;
    grid_rules::RuleScratch scratch;
    sim::Random random(2024);
    int compared = 0;
    int withClearing = 0;
    for (int layout = 0; layout < 5; ++layout) {
        const sim::geo::Layout& l = sim::geo::kLayouts[layout];
        ASSERT_TRUE(board.SetLayout(layout));
        for (int trial = 0; trial < 12; ++trial) {
            const sim::Well well = RandomWell(random, l);
            for (int from = 0; from < l.columns; ++from) {
                for (int to = 0; to < l.columns; ++to) {
                    if (from == to) {
                        continue;
                    }
                    // The engine's view of the move, as its search filters it.
                    for (int r = 0; r < sim::geo::kRows; ++r) {
                        // The grid is rebuilt for each pair of columns, since simulating a move
                        // changes the staging copy in place and the next move must start from the
                        // original well.
                        for (int k = 0; k < l.columns; ++k) {
                            Cell& c = board.liveGrid[r][k];
                            c.ResetContent();
                            c.kind = ToPieceKind(well.At(r, k).kind);
                            c.marked = well.At(r, k).marked;
                            c.pinned = well.At(r, k).pinned;
                        }
                    }
                    // Serials must be given out before the copy: the check for the target's top
                    // piece below tells cells apart by serial.
                    grid_rules::Renumber(board.Shape(), board.liveGrid);
                    grid_rules::CopyGrid(board.Shape(), board.stagingGrid, board.liveGrid);
                    Cell* source = grid_rules::TopPiece(board.stagingGrid, from);
                    Cell* target = grid_rules::FirstEmpty(board.stagingGrid, to);
                    // Nothing to lift, a pinned piece or a full target column: such moves are left
                    // out here, so neither side is asked about them.
                    if (source == nullptr || source->pinned || target == nullptr) {
                        continue;
                    }
                    Cell* onTop = grid_rules::TopPiece(board.stagingGrid, to);
                    if (onTop != nullptr && PairPartner(source->kind) == onTop->kind) {
                        continue;  // a pair move, not a simulated one
                    }
                    CellList group;
                    grid_rules::SameKindGroup(board.Shape(), board.stagingGrid, *source, group);
                    bool ownTop = false;
                    // Skips a move whose piece is already connected to the top piece of the target
                    // column. With blue on top of columns 0 and 1, side by side, moving 0 to 1 is
                    // such a case.
                    for (const Cell* m : group) {
                        ownTop = ownTop || (onTop != nullptr && m->serial == onTop->serial);
                    }
                    if (ownTop) {
                        continue;
                    }
                    MoveMetrics metrics;
                    // The simulation works on the staging grid itself, which afterwards holds the
                    // engine's result for the comparison below.
                    const bool engineTook = grid_rules::SimulateMove(board.Shape(), board.stagingGrid, *source, group,
                                                                     target, metrics, scratch);

                    std::uint32_t now = 0;
                    // A new game and a clock starting at 0 for each move, so nothing carries over
                    // from the move before.
                    sim::Game game = GameShowing(well, layout, now);
                    const bool gameTook = DragInGame(game, from, to, now);

                    ASSERT_EQ(gameTook, engineTook) << Describe(well, from, to);
                    // When both refuse there is no resulting well to compare, so the move is not
                    // counted either.
                    if (!engineTook) {
                        continue;
                    }
                    ++compared;
                    // Moving a piece does not change the number of pieces, so a smaller count
                    // means that something cleared.
                    withClearing += game.FinalWell().PieceCount() < well.PieceCount() ? 1 : 0;
                    // Walks the full height and not just the filled part, so a piece left behind
                    // in a cell that should be empty is caught too.
                    for (int r = 0; r < sim::geo::kRows; ++r) {
                        for (int k = 0; k < l.columns; ++k) {
                            const sim::Piece& p = game.FinalWell().At(r, k);
                            const Cell& c = board.stagingGrid[r][k];
                            ASSERT_EQ(ToPieceKind(p.kind), c.kind)
                                << "at " << r << "," << k << " after " << Describe(well, from, to);
                            ASSERT_EQ(p.marked, c.marked)
                                << "at " << r << "," << k << " after " << Describe(well, from, to);
                            ASSERT_EQ(p.pinned, c.pinned)
                                << "at " << r << "," << k << " after " << Describe(well, from, to);
                        }
                    }
                }
            }
        }
    }
    // The random wells gave plenty of moves, many of them clearing.
    EXPECT_GT(compared, 1000);
    // Many moves are skipped above, and without these floors the test could pass after comparing
    // almost nothing.
    EXPECT_GT(withClearing, 200);
}

// The packed board the deep search simulates on against the game: on random
// wells, the moves it plays are exactly the moves the game takes (pairs
// included), each scored with the points the game awards and leaving the
// same well.
TEST(EngineAgreementTest, PackedBoardTakesTheGamesMovesAndScoresThemAsTheGameDoes) {
    sim::Random random(77);
    int compared = 0;
    int scored = 0;
    int pairs = 0;
    for (int layout = 0; layout < 5; ++layout) {
        const sim::geo::Layout& l = sim::geo::kLayouts[layout];
        const grid_rules::GridShape shape{l.columns, l.minGroup};
        for (int trial = 0; trial < 12; ++trial) {
            sim::Well well = RandomWell(random, l);
            // The game shows no well with a group that clears.
            for (sim::ClearPass pass = well.RemoveClearingGroups(); !pass.cleared.empty();
                 pass = well.RemoveClearingGroups()) {
                // Closing up can bring pieces of one colour together into a new group, so clearing
                // and closing alternate until a pass removes nothing.
                well.CloseUp();
            }
            // Every other well gets the two halves of a pair on top of
            // columns 0 and 1: star, heart and fish in turn.
            if (trial % 2 == 0) {
                // Only even trials come here, so trial % 6 is 0, 2, 4, 0, 2, 4 and steps from one
                // pair to the next. PartnerOf supplies the other half.
                const sim::Kind half = static_cast<sim::Kind>(static_cast<int>(sim::Kind::StarOutline) + trial % 6);
                // Replaces the top piece, or fills row 0 of an empty column: height 5 gives row 4,
                // and height 0 gives -1, raised to 0. Either way the column has no gap.
                well.At(std::max(well.Height(0) - 1, 0), 0) = sim::Piece{half};
                well.At(std::max(well.Height(1) - 1, 0), 1) = sim::Piece{sim::PartnerOf(half)};
            }
            std::uint32_t now = 0;
            const sim::Game start = GameShowing(well, layout, now);

            Grid grid{};
            for (int r = 0; r < sim::geo::kRows; ++r) {
                for (int k = 0; k < l.columns; ++k) {
                    Cell& c = grid[r][k];
                    c.kind = ToPieceKind(well.At(r, k).kind);
                    c.marked = well.At(r, k).marked;
                    c.pinned = well.At(r, k).pinned;
                }
            }
            const PackedBoard board = PackedBoard::FromGrid(shape, grid);

            for (int from = 0; from < l.columns; ++from) {
                // Unlike the test above, nothing is filtered here: pairs, pinned pieces, empty or
                // full columns and from equal to to all go to both sides, which must agree on
                // refusing as well.
                for (int to = 0; to < l.columns; ++to) {
                    PackedBoard after;
                    PackedMove move;
                    // The packed board is const and the result goes to after, so one board serves
                    // all the moves of this well. The markers are read from the start game, before
                    // the drag.
                    const bool packedTook = board.Play(from, to, start.MarkersShown(), after, move);
                    // Each move plays on a copy of the start game. The copies share the clock,
                    // which runs on from drag to drag and is not set back within a well.
                    sim::Game game = start;
                    const bool gameTook = DragInGame(game, from, to, now);
                    ASSERT_EQ(gameTook, packedTook) << Describe(well, from, to);
                    if (!gameTook) {
                        continue;
                    }
                    ++compared;
                    scored += game.Score() > 0 ? 1 : 0;
                    pairs += move.pairPause > 0 ? 1 : 0;
                    // The game's total is compared with the points of a single move, which works
                    // only because the start game has not scored yet.
                    ASSERT_EQ(game.Score(), move.points) << Describe(well, from, to);
                    for (int k = 0; k < l.columns; ++k) {
                        // Equal heights are checked first, so the row loop below can stop at the
                        // packed board's height and still cover the game's whole column.
                        ASSERT_EQ(game.FinalWell().Height(k), after.Height(k))
                            << k << " after " << Describe(well, from, to);
                        for (int r = 0; r < after.Height(k); ++r) {
                            const sim::Piece& p = game.FinalWell().At(r, k);
                            ASSERT_EQ(ToPieceKind(p.kind), after.KindAt(r, k))
                                << "at " << r << "," << k << " after " << Describe(well, from, to);
                            ASSERT_EQ(p.marked, after.MarkedAt(r, k))
                                << "at " << r << "," << k << " after " << Describe(well, from, to);
                            ASSERT_EQ(p.pinned, after.PinnedAt(r, k))
                                << "at " << r << "," << k << " after " << Describe(well, from, to);
                        }
                    }
                }
            }
        }
    }
    // Plenty of moves, many of them scoring, some of them pairs.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(scored, 200);
    EXPECT_GT(pairs, 5);
}

// A new row on the packed board against the game's well: the same pieces
// pushed in at the top leave the same well after the same clears, and a
// full column refuses the row in both.
TEST(EngineAgreementTest, PackedBoardTakesANewRowAsTheGameDoes) {
    sim::Random random(31);
    int pushed = 0;
    int refused = 0;
    int cascades = 0;
    for (int layout = 0; layout < 5; ++layout) {
        const sim::geo::Layout& l = sim::geo::kLayouts[layout];
        const grid_rules::GridShape shape{l.columns, l.minGroup};
        for (int trial = 0; trial < 60; ++trial) {
            sim::Well well = RandomWell(random, l);
            for (sim::ClearPass pass = well.RemoveClearingGroups(); !pass.cleared.empty();
                 pass = well.RemoveClearingGroups()) {
                well.CloseUp();
            }
            // Now and then a full column, which ends the game.
            if (trial % 10 == 0) {
                // Done after the clearing, so no later pass touches the column. Trials 0, 10, 20,
                // 30, 40 and 50 of each layout get it, 30 wells in all.
                for (int r = well.Height(0); r < sim::geo::kRows; ++r) {
                    well.At(r, 0) = sim::Piece{sim::Kind::Bubble};
                }
            }
            Grid grid{};
            std::vector<sim::Piece> row;
            PackedBoard::Row packedRow{};
            for (int k = 0; k < l.columns; ++k) {
                for (int r = 0; r < sim::geo::kRows; ++r) {
                    grid[r][k].kind = ToPieceKind(well.At(r, k).kind);
                    grid[r][k].marked = well.At(r, k).marked;
                    grid[r][k].pinned = well.At(r, k).pinned;
                }
                sim::Piece piece{static_cast<sim::Kind>(static_cast<int>(sim::Kind::Blue) + random.Below(3))};
                piece.marked = random.Chance(10);
                row.push_back(piece);
                // Both rows are built from the same drawn piece, so any difference afterwards
                // comes from the push or the clears and not from the input.
                packedRow[static_cast<std::size_t>(k)] =
                    PackedBoard::Encode(ToPieceKind(piece.kind), piece.marked, piece.pinned);
            }
            PackedBoard board = PackedBoard::FromGrid(shape, grid);
            int points = 0;
            // PushRow does the whole turn, clears and points included, while PushRowFromTop only
            // inserts the row. The loop further down plays the clears for the well by hand.
            const bool packedTook = board.PushRow(packedRow, points);
            const bool gameTook = well.PushRowFromTop(row);
            ASSERT_EQ(packedTook, gameTook) << "layout " << layout << " trial " << trial;
            if (!gameTook) {
                ++refused;
                continue;
            }
            ++pushed;
            int expectedPoints = 0;
            int pass = 0;
            for (sim::ClearPass cleared = well.RemoveClearingGroups(); !cleared.cleared.empty();
                 cleared = well.RemoveClearingGroups()) {
                ++pass;
                // The pass number multiplies the group pieces only. If pass 1 clears 4 pieces and
                // pass 2 clears 3 with one bubble, the sum is 4 + 3 * 2 = 10 times kPiecePoints
                // plus one kBubblePoints.
                expectedPoints += cleared.groupPieces * sim::Game::kPiecePoints * pass +
                                  cleared.bubbles * sim::Game::kBubblePoints + cleared.marked * sim::Game::kMarkedBonus;
                well.CloseUp();
            }
            // Counts the rows that set off at least one clearing pass, however many passes
            // followed.
            cascades += pass > 0 ? 1 : 0;
            ASSERT_EQ(points, expectedPoints) << "layout " << layout << " trial " << trial;
            for (int k = 0; k < l.columns; ++k) {
                ASSERT_EQ(board.Height(k), well.Height(k)) << "column " << k;
                for (int r = 0; r < board.Height(k); ++r) {
                    ASSERT_EQ(board.KindAt(r, k), ToPieceKind(well.At(r, k).kind)) << "at " << r << "," << k;
                    ASSERT_EQ(board.MarkedAt(r, k), well.At(r, k).marked) << "at " << r << "," << k;
                }
            }
        }
    }
    // Of the 300 trials, the 30 with a filled column are refused, which leaves enough for both
    // floors.
    EXPECT_GT(pushed, 200);
    EXPECT_GT(refused, 20);
    EXPECT_GT(cascades, 20);
}

}  // namespace
}  // namespace quibblo
