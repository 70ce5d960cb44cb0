// The demo game drawn at display scales as a browser draws it (the demo
// game's own scaler, which draws as Chromium and Firefox do within a level
// or two): the anchor is found and its scale measured, the game area is read
// back at its own size, and the anchor's templates drawn at a scale are what
// the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameCapture.h"
#include "capture/AnchorAtAnyScale.h"
#include "capture/GameScreenTable.h"
#include "capture/PixelRows.h"
#include "capture/ScaledGameArea.h"
#include "capture/ScaledTemplate.h"
#include "sim/Renderer.h"
#include "sim/ScaledView.h"
#include "sim/Scenes.h"

namespace quibblo {
namespace {

using platform::Point;

constexpr int kAnchorTolerance = 25;
const ColourValue kPage = MakeColour(222, 226, 232);

// The game drawn at scale on a page, its game area's origin at origin.
PlainImage PageShowing(const sim::Image& game, double scale, Point origin, sim::Filtering filtering) {
    const sim::Image scaled = sim::ScaleLikeBrowser(game, scale, filtering);
    PlainImage page = MakePlainImage(scaled.Width() + origin.x + 40, scaled.Height() + origin.y + 30, 32);
    std::fill(page.pixels.begin(), page.pixels.end(), kPage);
    for (int y = 0; y < scaled.Height(); ++y) {
        for (int x = 0; x < scaled.Width(); ++x) {
            page.pixels[static_cast<std::size_t>(y + origin.y) * page.width + (x + origin.x)] =
                test::ToColourValue(scaled.Get(x, y));
        }
    }
    return page;
}

PlainImage PageShowing(const sim::Image& game, int percent, Point origin) {
    return PageShowing(game, percent / 100.0, origin, sim::Filtering::Smooth);
}

AnyScaleAnchor FindOnPage(const PlainImage& page) {
    return FindAnchorAtAnyScale(RowsOf(page), {0, 0, page.width - 1, page.height - 1}, kAnchorTolerance);
}

const sim::Image& Playing() {
    static const sim::Image picture = sim::Render(sim::ScreenScene(sim::Screen::Playing)->GetGame());
    return picture;
}

// The top right of the game area (from x = 500, which every whole percent
// puts on a whole screen pixel), drawn as part of the whole game drawn at
// percent with the game area's origin at origin: the part of the screen
// around the anchor, drawn quickly.
PlainImage PageShowingTheAnchorCorner(int percent, Point origin) {
    constexpr sim::Box kCorner{500, 0, 200, 100};
    const PlainImage corner = PageShowing(Playing().Crop(kCorner), percent, {0, 0});
    const int shiftX = origin.x + kCorner.x * percent / 100;
    PlainImage page = MakePlainImage(corner.width + shiftX, corner.height + origin.y, 32);
    std::fill(page.pixels.begin(), page.pixels.end(), kPage);
    for (int y = 0; y < corner.height; ++y) {
        for (int x = 0; x < corner.width; ++x) {
            page.pixels[static_cast<std::size_t>(y + origin.y) * page.width + (x + shiftX)] = corner.At(x, y);
        }
    }
    return page;
}

// Every whole percent from 100 to 200, at changing places on the page:
// found, at that scale, with the game area's origin where it was drawn. The
// splash screen and a message window show the anchor too.
TEST(AnchorAtAnyScale, FindsTheAnchorAndMeasuresEveryWholePercent) {
    for (int percent = kOneToOnePercent; percent <= kMaxScalePercent; ++percent) {
        SCOPED_TRACE(percent);
        const Point origin{percent % 37, (percent * 7) % 23};
        const AnyScaleAnchor found = FindOnPage(PageShowingTheAnchorCorner(percent, origin));
        ASSERT_EQ(found.outcome, AnyScaleAnchor::Outcome::Found);
        EXPECT_EQ(found.mapping.Scale().percent, percent);
        EXPECT_EQ(found.mapping.Origin(), origin);
    }
    for (const sim::Screen screen : {sim::Screen::Splash, sim::Screen::LevelComplete}) {
        SCOPED_TRACE(sim::ScreenName(screen));
        const sim::Image game = sim::Render(sim::ScreenScene(screen)->GetGame());
        const AnyScaleAnchor found = FindOnPage(PageShowing(game, 175, {9, 4}));
        ASSERT_EQ(found.outcome, AnyScaleAnchor::Outcome::Found);
        EXPECT_EQ(found.mapping, GameMapping({9, 4}, {175}));
    }
}

// What is not drawn at a whole percent as browsers draw it is never taken for
// a scale: a scale between whole percents, whose positions away from the
// anchor would be off by pixels, is seen but not measured; a pixelated
// canvas, a page without the game and a colour-shifted one are told apart.
TEST(AnchorAtAnyScale, TakesNoScaleItCannotMeasure) {
    struct Case {
        const char* name;
        double scale;
        sim::Filtering filtering;
        AnyScaleAnchor::Outcome outcome;
    };
    const Case cases[] = {
        {"four thirds", 4.0 / 3.0, sim::Filtering::Smooth, AnyScaleAnchor::Outcome::ScaleUncertain},
        {"square root of two", std::sqrt(2.0), sim::Filtering::Smooth, AnyScaleAnchor::Outcome::ScaleUncertain},
        {"pixelated 150 %", 1.5, sim::Filtering::Pixelated, AnyScaleAnchor::Outcome::NotSeen},
        {"pixelated 200 %", 2.0, sim::Filtering::Pixelated, AnyScaleAnchor::Outcome::NotSeen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindOnPage(PageShowing(Playing(), c.scale, {3, 5}, c.filtering)).outcome, c.outcome);
    }
    const PlainImage blank = PageShowing(sim::Image(700, 500, sim::MakeRgb(30, 36, 62)), 150, {0, 0});
    EXPECT_EQ(FindOnPage(blank).outcome, AnyScaleAnchor::Outcome::NotSeen);

    // A display profile that shifts every colour a little keeps the scale.
    PlainImage shifted = PageShowing(Playing(), 125, {6, 2});
    for (ColourValue& pixel : shifted.pixels) {
        pixel = MakeColour(std::min(255, RedOf(pixel) + 9), std::max(0, GreenOf(pixel) - 7), BlueOf(pixel));
    }
    const AnyScaleAnchor found = FindOnPage(shifted);
    ASSERT_EQ(found.outcome, AnyScaleAnchor::Outcome::Found);
    EXPECT_EQ(found.mapping, GameMapping({6, 2}, {125}));
}

// The game area read back from the screen is the game's own picture within
// the read-back's colour slack, one-pixel lines and edges included: the
// board's pieces at scales where the read-back weighs more or fewer screen
// pixels, and the one-pixel button edges that the splash and pause screens
// are told by.
TEST(ScaledGameArea, ReadsTheGameAreaBackWithinItsSlack) {
    struct Case {
        sim::Screen screen;
        int percent;
        sim::Box checked;
    };
    // The board's rows of pieces with the well's frame beside them.
    constexpr sim::Box kPieces{138, 0, 300, 180};
    const Case cases[] = {
        {sim::Screen::Playing, 110, kPieces},
        {sim::Screen::Playing, 121, kPieces},
        {sim::Screen::Playing, 150, kPieces},
        {sim::Screen::Playing, 200, kPieces},
        {sim::Screen::Splash, 125, {240, 340, 120, 50}},
        {sim::Screen::Paused, 125, {240, 276, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sim::ScreenName(c.screen)) + " " + std::to_string(c.percent));
        const sim::Image game = sim::Render(sim::ScreenScene(c.screen)->GetGame());
        const PlainImage page = PageShowing(game, c.percent, {5, 8});
        const ScaledGameArea area(RowsOf(page), {5, 8}, {c.percent});
        double worst = 0;
        for (int y = c.checked.y; y < c.checked.y + c.checked.h; ++y) {
            for (int x = c.checked.x; x < c.checked.x + c.checked.w; ++x) {
                worst = std::max(worst, ColourDistance(area.GamePixel(x, y), test::ToColourValue(game.Get(x, y))));
            }
        }
        EXPECT_LE(worst, area.ColourSlack());
    }
}

// The anchor's templates drawn at a scale are what the scaled screen shows
// where the template alone decides it, and they leave the rest (the band
// the game's pixels around the template are mixed into) uncompared.
TEST(ScaledTemplate, ShowsWhatTheScaledScreenShows) {
    const sim::Image dark = sim::Render(sim::ScreenScene(sim::Screen::ScoreDark)->GetGame());
    for (const int percent : {100, 118, 150, 200}) {
        SCOPED_TRACE(percent);
        const PlainImage page = PageShowing(Playing(), percent, {0, 0});
        const PlainImage darkPage = PageShowing(dark, percent, {0, 0});
        for (const int id : {ScreenResource::Anchor, ScreenResource::AnchorButtonLeft}) {
            const PlainImage& shown = id == ScreenResource::Anchor ? page : darkPage;
            const auto pattern = ScaledAnchorTemplate(id, {percent});
            ASSERT_TRUE(pattern && !pattern->Empty());
            const Point at = pattern->Offset();
            EXPECT_TRUE(ScaledTemplateMatchesAt(RowsOf(shown), *pattern, at.x, at.y, 1)) << id;
            EXPECT_LE(ScaledTemplateMisfit(RowsOf(shown), *pattern, at.x, at.y), 0.5) << id;
            if (percent == 100) {
                EXPECT_EQ(pattern->KnownCount(), pattern->Width() * pattern->Height());
            } else {
                EXPECT_LT(pattern->KnownCount(), pattern->Width() * pattern->Height());
            }
        }
    }
}

}  // namespace
}  // namespace quibblo
