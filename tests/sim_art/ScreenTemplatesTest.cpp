/*
 * Checks that the templates and fixed positions used to tell the game's screens apart work on
 * rendered pictures of them. AllShots pairs each picture with the table row it belongs to, and
 * RecognisedRow tries the rows in order and returns the first that passes. Fixed-position checks
 * read a capture through At, while the searches for the anchor and the dark button read a
 * whole-area snapshot through Search. The remaining tests cover the score screen's forms, the
 * layouts, the busy indicator and the next-row counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameCapture.h"
#include "capture/BoardReadSteps.h"
#include "capture/PixelMatching.h"
#include "capture/TemplateSearch.h"
#include "engine/GameGeometry.h"
#include "engine/NewRows.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"

namespace quibblo {
namespace {

using game_geometry::kAnchor;
using sim::Screen;

// One picture of the game with the screen-table row it must be recognised by.
struct Shot {
    std::string name;
    sim::Image area;
    // Counts from 1, as RecognisedRow returns it.
    int row;
};

bool At(const PixelBuffer& capture, int id, int gx, int gy) {
    return MatchResourceAt(id, capture, gx - test::kCaptureOffsetX, gy, kTransparentColour);
}

// The anchor search: the first match of a template with a per-channel
// tolerance, anywhere in an area of the snapshot; the centre in game-area
// coordinates.
std::optional<platform::Point> Search(const PlainImage& snapshot, int id, int tolerance, int left, int top, int right,
                                      int bottom) {
    // The centre comes back relative to the cropped area, so left and top are added again below: a
    // centre at x = 30 in an area starting at 500 is at 530.
    platform::Point centre;
    const bool found =
        FindTemplate(test::AreaOf(snapshot, left, top, right, bottom), test::ResourceImage(id), centre, tolerance);
    if (!found) {
        return std::nullopt;
    }
    return platform::Point{left + centre.x, top + centre.y};
}

int Count(const PlainImage& snapshot, ColourValue colour, int tolerance, int left, int top, int right, int bottom) {
    return CountColour(test::AreaOf(snapshot, left, top, right, bottom), colour, tolerance);
}

// The dark area right of a fallback-anchor hit and the orange edge below or
// above it.
bool Confirmed(const PlainImage& s, platform::Point hit) {
    const int x = hit.x;
    const int y = hit.y;
    // Either of two dark shades will do, but one of them must reach 50 pixels by itself; the
    // counts are not added. The area is 106 by 19 pixels, so 50 is a small part of its 2014.
    const bool dark = Count(s, 0x212121, 5, x + 35, y - 8, x + 140, y + 10) >= 50 ||
                      Count(s, 0x000000, 5, x + 35, y - 8, x + 140, y + 10) >= 50;
    // The edge may be below or above the hit. Both areas are 11 by 17 pixels, and one of them must
    // hold at least 10 orange pixels by itself.
    const bool orange = Count(s, 0x0096FF, 35, x + 20, y + 12, x + 30, y + 28) >= 10 ||
                        Count(s, 0x0096FF, 35, x + 20, y - 23, x + 30, y - 7) >= 10;
    return dark && orange;
}

// The dark button near the anchor, as the score screen's second
// form is found.
std::optional<platform::Point> FindDarkButton(const PlainImage& s, int left, int top, int right, int bottom) {
    // The first template found settles the answer: 224 is searched for only when 225 is nowhere in
    // the area, and a hit that Confirmed turns down ends the search with no result.
    for (int id : {225, 224}) {
        if (auto hit = Search(s, id, 35, left, top, right, bottom)) {
            return Confirmed(s, *hit) ? hit : std::nullopt;
        }
    }
    return std::nullopt;
}

// The first row of the screen table whose check passes; 14 when none.
int RecognisedRow(const sim::Image& area) {
    // Both forms are needed: the fixed-position rows read the capture, and the dark button search
    // reads the snapshot.
    const PixelBuffer c = test::CaptureOf(area);
    const PlainImage s = test::SnapshotOf(area);
    // The order is part of the result, because a check's place in the list gives its row number.
    // The checks are functions so that each runs only when those before it have failed, which
    // spares most pictures the slow button search.
    const std::vector<std::function<bool()>> rows{
        [&] { return At(c, 147, 245, 346); },
        [&] { return At(c, 134, 205, 147); },
        [&] { return At(c, 135, 184, 213); },
        [&] { return At(c, 180, 231, 277); },
        [&] { return At(c, 148, 274, 272); },
        [&] { return At(c, 153, 274, 344); },
        [&] { return At(c, 149, 246, 282); },
        [&] { return At(c, 173, 275, 198); },
        [&] { return At(c, 189, 286, 226); },
        [&] { return At(c, 136, 211, 172); },
        [&] { return FindDarkButton(s, kAnchor.x - 69, kAnchor.y - 24, kAnchor.x + 142, kAnchor.y + 69).has_value(); },
        [&] { return At(c, 138, 586, 9); },
        [&] { return At(c, 196, 592, 10) && At(c, 197, 117, 296); },
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 14;
}

std::vector<Shot> AllShots() {
    std::vector<Shot> shots;
    // Renders at once and keeps only the name, the picture and the row, so the scene can be freed
    // when the call returns.
    auto add = [&](std::unique_ptr<sim::Scene> scene, int row) {
        shots.push_back({scene->Name(), sim::Render(scene->GetGame()), row});
    };
    // ScoreUpper and ScoreLower share row 10, whose template must match both forms; ScoreDark has
    // a row to itself.
    const struct {
        Screen screen;
        int row;
    } screens[] = {
        {Screen::Splash, 1},     {Screen::LevelComplete, 2}, {Screen::NewGamePrompt, 3}, {Screen::PlayAgainPrompt, 4},
        {Screen::BonusIntro, 5}, {Screen::LevelIntro, 6},    {Screen::Paused, 7},        {Screen::BonusResult, 8},
        {Screen::PairNotice, 9}, {Screen::ScoreUpper, 10},   {Screen::ScoreLower, 10},   {Screen::ScoreDark, 11},
        {Screen::Playing, 12},   {Screen::LooseRound, 13},
    };
    for (const auto& s : screens) {
        add(sim::ScreenScene(s.screen), s.row);
    }
    add(sim::ScreenScene(Screen::ScoreDark, true), 11);
    add(sim::BusyScene(), 12);
    for (int layout = 0; layout < 5; ++layout) {
        add(sim::LayoutScene(layout), 12);
    }
    // Boards full of pieces, and an empty one, in both marked looks.
    const sim::SpecimenBoard specimens = sim::PieceSpecimenBoard();
    add(sim::SpecimenScene(specimens.layoutIndex, specimens.pieces, 0), 12);
    add(sim::SpecimenScene(specimens.layoutIndex, specimens.pieces, 1), 12);
    add(sim::SpecimenScene(0, {}, 0), 12);
    // The seed also serves as the level number, so these are six different levels. Their names
    // matter: the anchor test picks out shots by the prefix "dealt-".
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        auto scene = std::make_unique<sim::Scene>("dealt-" + std::to_string(seed), seed);
        scene->GetGame().StartLevel(static_cast<int>(seed));
        scene->GetGame().ShowScreen(Screen::Playing);
        add(std::move(scene), 12);
    }
    return shots;
}

// RecognisedRow stops at the first row that passes, so an equal number also shows that every
// earlier row failed on that picture.
TEST(ScreenTemplatesTest, EachScreenIsRecognisedByItsRowAndNoEarlierOne) {
    for (const Shot& shot : AllShots()) {
        EXPECT_EQ(RecognisedRow(shot.area), shot.row) << shot.name;
    }
}

// Row 10 accepts both forms, so these templates are what tells them apart.
TEST(ScreenTemplatesTest, ScoreScreenFormsShowTheirOwnButtonMark) {
    const PixelBuffer upper = test::CaptureOf(sim::Render(sim::ScreenScene(Screen::ScoreUpper)->GetGame()));
    const PixelBuffer lower = test::CaptureOf(sim::Render(sim::ScreenScene(Screen::ScoreLower)->GetGame()));
    EXPECT_TRUE(At(upper, 137, 258, 332));
    EXPECT_FALSE(At(lower, 137, 258, 332));
    EXPECT_TRUE(At(lower, 204, 257, 330));
}

TEST(ScreenTemplatesTest, AnchorOnEveryScreenButTheDarkButtonOneWhichStandsInForIt) {
    // Searching the whole game area is slow; the dealt boards beyond the
    // first two add little.
    for (const Shot& shot : AllShots()) {
        // The names are compared as text, which works for single digits: "dealt-3" sorts after
        // "dealt-2" and is skipped, but "dealt-10" would sort before it and be searched. The
        // prefix check keeps the other shots from being skipped by their names.
        if (shot.name.rfind("dealt-", 0) == 0 && shot.name > "dealt-2") {
            continue;
        }
        const PlainImage s = test::SnapshotOf(shot.area);
        const auto anchor = Search(s, 223, 25, 0, 0, s.width - 1, s.height - 1);
        const auto button = FindDarkButton(s, 0, 0, s.width - 1, s.height - 1);
        // On the dark score screen the button's centre must be exactly where the anchor's would
        // be, so either hit gives the same origin. On the other screens the button must not be
        // found at all.
        if (shot.row == 11) {
            EXPECT_FALSE(anchor.has_value()) << shot.name;
            ASSERT_TRUE(button.has_value()) << shot.name;
            EXPECT_EQ(*button, kAnchor) << shot.name;
        } else {
            ASSERT_TRUE(anchor.has_value()) << shot.name;
            EXPECT_EQ(*anchor, kAnchor) << shot.name;
            EXPECT_FALSE(button.has_value()) << shot.name;
        }
    }
}

// Each template is tried on all five layouts, once with the layout's own scene and once with an
// empty board, so a match cannot depend on the pieces shown.
TEST(ScreenTemplatesTest, EachLayoutTemplateMatchesOnlyItsLayout) {
    const struct {
        int id;
        int x;
        int y;
        int layout;
    } templates[] = {{150, 605, 56, 4}, {139, 611, 53, 3}, {151, 602, 55, 2}, {140, 611, 53, 1}, {152, 602, 55, 0}};
    for (int layout = 0; layout < 5; ++layout) {
        for (int variant = 0; variant < 2; ++variant) {
            auto scene = variant == 0 ? sim::LayoutScene(layout) : sim::SpecimenScene(layout, {}, 0);
            const PixelBuffer c = test::CaptureOf(sim::Render(scene->GetGame()));
            for (const auto& t : templates) {
                EXPECT_EQ(At(c, t.id, t.x, t.y), t.layout == layout) << "template " << t.id << " on layout " << layout;
            }
        }
    }
}

TEST(ScreenTemplatesTest, BusyIndicatorOnlyWhilePiecesMove) {
    auto busy = sim::BusyScene();
    ASSERT_TRUE(busy->GetGame().Busy());
    const PixelBuffer moving = test::CaptureOf(sim::Render(busy->GetGame()));
    EXPECT_TRUE(At(moving, 175, 114, 95));
    EXPECT_FALSE(At(moving, 175, 136, 114));
    // Moves the scene's time on until the pieces have come to rest; the next line makes sure of it
    // before the still picture is taken.
    busy->SetTime(10000);
    ASSERT_FALSE(busy->GetGame().Busy());
    const PixelBuffer still = test::CaptureOf(sim::Render(busy->GetGame()));
    EXPECT_FALSE(At(still, 175, 114, 95));
    for (const Shot& shot : AllShots()) {
        // This shot shows moving pieces, so the indicator is expected there.
        if (shot.name == "busy") {
            continue;
        }
        const PixelBuffer c = test::CaptureOf(shot.area);
        EXPECT_FALSE(At(c, 175, 114, 95)) << shot.name;
        EXPECT_FALSE(At(c, 175, 136, 114)) << shot.name;
    }
}

// The next-row counter as the board read takes it: every count the game
// shows, and nothing where no counter shows.
TEST(ScreenTemplatesTest, NextRowCounterReadsTheMovesUntilTheNextRow) {
    // The counter lies left of the board capture, so it needs a strip of its own. The right bound
    // is excluded, so the strip ends just before the column where the board capture starts.
    const auto strip = [](const sim::Image& area) {
        return test::CaptureOf(area, kNextRowStripLeft, kNextRowStripTop, game_geometry::kCaptureOffsetX,
                               kNextRowStripBottom);
    };
    for (int moves = 1; moves <= kNextRowCounterLights; ++moves) {
        auto scene = std::make_unique<sim::Scene>("counter", 3);
        sim::Game& game = scene->GetGame();
        // Set before the level starts, so that the level begins with this many moves to go. The
        // assertion below confirms it before the counter is read.
        game.SetNewRowEvery(moves);
        game.StartLevel(12);
        game.ShowScreen(Screen::Playing);
        ASSERT_EQ(game.MovesUntilNewRow(), moves);
        EXPECT_EQ(ReadNextRowCounter(strip(sim::Render(game))), moves);
    }
    // A page that is not the game, for example a white one.
    EXPECT_EQ(ReadNextRowCounter(strip(sim::Image(700, 500, sim::MakeRgb(255, 255, 255)))), std::nullopt);
}

}  // namespace
}  // namespace quibblo
